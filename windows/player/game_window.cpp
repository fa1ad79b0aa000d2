// SPDX-License-Identifier: MIT
#include "player/game_window.h"

#include <string>

#include "player/form_mouse.h"
#include "player/player_resources.h"

namespace kestrance::windows::player {

namespace {

constexpr const wchar_t* kWindowClass = L"KestranceTable";
constexpr const wchar_t* kTitle = L"Kestrance";
constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

bool altHeld() noexcept { return (GetKeyState(VK_MENU) & 0x8000) != 0; }

// What the player reads when the game cannot be had, and what to do about it.
std::wstring cannotStart(const std::wstring& what, const CallResult& result) {
  const wchar_t* kind = sizeof(void*) == 8 ? L"64" : L"32";
  return what + L"\n\n" + result.description + L"\n\nThis is the " + kind +
         L"-bit Kestrance.exe: it needs Kestrance.dll and QCard.dll of the " + kind +
         L"-bit zip registered. Run register.cmd beside it as administrator, then start "
         L"Kestrance again.";
}

}  // namespace

GameWindow::GameWindow(HINSTANCE instance) : instance_(instance) {}

template <class Call>
void GameWindow::forward(Call call) {
  if (busy_) return;
  busy_ = true;
  const CallResult result = call();
  refresh();
  if (!result.succeeded() && window_ != nullptr) {
    ReleaseCapture();
    MessageBoxW(window_, result.description.c_str(), kTitle, MB_OK | MB_ICONERROR);
  }
  busy_ = false;
}

GameWindow::~GameWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

bool GameWindow::open(int show) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.style = CS_DBLCLKS;  // a form's DblClick
  type.lpfnWndProc = &GameWindow::procedure;
  type.hInstance = instance_;
  type.hCursor = LoadCursor(nullptr, IDC_ARROW);
  type.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_PLAYER));
  type.lpszMenuName = MAKEINTRESOURCEW(IDR_PLAYER_MENU);
  type.lpszClassName = kWindowClass;
  if (RegisterClassExW(&type) == 0) return false;

  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  window_ = CreateWindowExW(0, kWindowClass, kTitle, WS_OVERLAPPEDWINDOW, work.left, work.top,
                            work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                            instance_, this);
  if (window_ == nullptr) return false;
  if (!picture_.isValid()) {
    MessageBoxW(window_, L"There is not enough memory for the picture of the table.", kTitle,
                MB_OK | MB_ICONERROR);
    return false;
  }

  // The form's load: the game, created by its programmatic identifier, and the first deal.
  if (const CallResult created = game_.create(); !created.succeeded()) {
    MessageBoxW(window_, cannotStart(L"Kestrance.GamePlay could not be created.", created).c_str(),
                kTitle, MB_OK | MB_ICONERROR);
    return false;
  }
  if (const CallResult started = game_.initializeGame(); !started.succeeded()) {
    MessageBoxW(window_, cannotStart(L"The game could not start.", started).c_str(), kTitle,
                MB_OK | MB_ICONERROR);
    return false;
  }
  // The table spans the screen's width, so the window opens as wide as the screen.
  ShowWindow(window_, show == SW_SHOWNORMAL || show == SW_SHOWDEFAULT ? SW_SHOWMAXIMIZED : show);
  UpdateWindow(window_);
  forward([this] { return game_.deal(picture_.hdc()); });
  return true;
}

void GameWindow::refresh() noexcept {
  if (window_ == nullptr) return;
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

LRESULT CALLBACK GameWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* opening = static_cast<GameWindow*>(creation->lpCreateParams);
    opening->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(opening));
  }
  auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window's last message: from here on there is no window to draw in or to destroy.
    self->window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->onMessage(message, wParam, lParam);
}

LRESULT GameWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      command(LOWORD(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    // A form raises DblClick for the left button only; a quick second press of another button
    // is a press like any other.
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      press(message, wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      doubleClick();
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      release(message, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      move(wParam, lParam);
      return 0;
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void GameWindow::command(WORD id) {
  switch (id) {
    case IDM_GAME_DEAL:
      forward([this] { return game_.deal(picture_.hdc()); });
      break;
    case IDM_GAME_INSTRUCTIONS:
      forward([this] { return game_.showInstructions(picture_.hdc()); });
      break;
    case IDM_GAME_SETTINGS:
      forward([this] { return game_.showSettings(picture_.hdc()); });
      break;
    case IDM_GAME_EXIT:
      DestroyWindow(window_);
      break;
    default:
      break;
  }
}

// As a form does, the window keeps the mouse from a press until the last button is up, so that a
// drag that leaves the window still ends with its release.
void GameWindow::press(UINT message, WPARAM wParam, LPARAM lParam) {
  SetCapture(window_);
  FormMouse mouse = formMouseOf(message, wParam, lParam, altHeld());
  forward([&] { return game_.mouseDown(picture_.hdc(), mouse); });
}

void GameWindow::release(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((wParam & kAnyButton) == 0) ReleaseCapture();
  FormMouse mouse = formMouseOf(message, wParam, lParam, altHeld());
  forward([&] { return game_.mouseUp(picture_.hdc(), mouse); });
}

void GameWindow::move(WPARAM wParam, LPARAM lParam) {
  FormMouse mouse = formMouseOf(WM_MOUSEMOVE, wParam, lParam, altHeld());
  forward([&] { return game_.mouseMove(picture_.hdc(), mouse); });
}

void GameWindow::doubleClick() {
  // The second press of a double-click is the form's DblClick, not a MouseDown; its release is
  // a MouseUp as usual.
  SetCapture(window_);
  forward([this] { return game_.doubleClick(picture_.hdc()); });
}

void GameWindow::paint() {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(window_, &paint);
  if (target != nullptr) picture_.copyTo(target, paint.rcPaint);
  EndPaint(window_, &paint);
}

}  // namespace kestrance::windows::player
