// SPDX-License-Identifier: MIT
// The resource ids of Kestrance.exe, shared by its resource script and its window.
#pragma once

#define IDI_PLAYER 1
#define IDR_PLAYER_MENU 100
#define IDR_PLAYER_KEYS 101
#define IDM_GAME_DEAL 1001
#define IDM_GAME_INSTRUCTIONS 1002
#define IDM_GAME_SETTINGS 1003
#define IDM_GAME_EXIT 1004
