// SPDX-License-Identifier: MIT
// The page's side of page_bridge.h: each call goes to the object that the page hands the module
// as its "page" setting (page.js).
mergeInto(LibraryManager.library, {
  kestrance_canvas_begin: function (x, y, width, height) {
    Module['page'].begin(x, y, width, height);
  },
  kestrance_canvas_picture: function (index, x, y) {
    Module['page'].picture(index, x, y);
  },
  kestrance_canvas_end: function () {
    Module['page'].end();
  },
  kestrance_canvas_width: function () {
    return Module['page'].tableWidth();
  },
  kestrance_canvas_height: function () {
    return Module['page'].tableHeight();
  },
  kestrance_show_message: function (text, caption) {
    Module['page'].showMessage(UTF8ToString(text), UTF8ToString(caption));
  },
  kestrance_set_busy_pointer: function (busy) {
    Module['page'].setBusyPointer(busy !== 0);
  },
  kestrance_report_error: function (message) {
    Module['page'].reportError(UTF8ToString(message));
  },
});
