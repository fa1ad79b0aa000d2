// SPDX-License-Identifier: MIT
#pragma once

// What the WebAssembly module asks of the page, implemented in page_bridge.js. Coordinates are
// table pixels; the page maps them to its canvas's device pixels.
extern "C" {
// Starts showing a region of the table afresh: clips to it and lays the felt there.
void kestrance_canvas_begin(int x, int y, int width, int height);
// Draws picture number index of the sprite sheet (sheet_layout.h) with its top-left at x, y
// (a card on its way to its place lies between whole pixels).
void kestrance_canvas_picture(int index, double x, double y);
// Ends the region begun last.
void kestrance_canvas_end();
// The size of the table that the canvas shows, in table pixels.
int kestrance_canvas_width();
int kestrance_canvas_height();

// A modal page dialog with the caption, the text and an OK button.
void kestrance_show_message(const char* text, const char* caption);
// The busy pointer (1) or the default one (0) over the table.
void kestrance_set_busy_pointer(int busy);
// A call that failed or a board that the auditor found broken: an error on the page's console.
void kestrance_report_error(const char* message);
}
