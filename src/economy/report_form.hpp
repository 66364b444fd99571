#pragma once
// The weekly report form: the one screen on which each result step of the
// command phase and of the week's end shows what the week did, closed by OK.
//
// A report lies on layer sp_a3 as rows of picture strips (a heading strip or
// an item strip) 33 units apart, each carrying its text cells in textfo24_whi;
// the two-column reports put a label at x 0 and a value at x 300 with a thin
// separator at x 290. Its controls stand on the top bar (OK, the page arrows)
// and on sp_a5 (the right scroll arrow).
//
// Every step goes the same way: apply the results, draw the rows, show the
// controls with OK bound to the step's own handler, set the next step's phase
// and code and save (report_show does the last three), then wait. OK plays
// the confirm sound, takes the controls away, empties the report's layers and
// calls the next step (report_close, then the step's own call). A step with
// nothing to report calls the next step at once and shows nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/display.hpp"

// The reports of the week, in the order they come.
enum class report_kind { research, growth, troops, recruiting, disasters, riots, moves, tax };

// What each report shows besides its rows, and where its OK leads.
struct report_controls {
  report_kind kind;
  double first_row_y;       // y of the first row
  bool page_arrows;         // previous and next page on the top bar
  bool scroll_arrows;       // the right sideways arrow on sp_a5
  double next_phase;        // the phase and code saved before the report waits
  double next_code;
  bool empties_side_layers; // OK also empties sp_a4 and sp_a5
};

// The one table of the reports' controls.
const report_controls& report_controls_of(report_kind kind);

// Row k of a report lies at y 37 + 33 k.
constexpr double report_row_y(int k) { return 37 + 33 * k; }
inline constexpr double report_row_height = 33;
inline constexpr double report_value_x = 300;      // value cell of a two-column row
inline constexpr double report_separator_x = 290;  // its separator
inline constexpr double report_width = 800;
// The report paging moves the report by a page of this height.
inline constexpr double report_page_height = 400;

// The cells of one column keep one size on each page of the report: the size
// that fits the page's longest entry in that column.
void keep_one_size_by_page(const std::vector<std::shared_ptr<platform::text_field>>& cells);

// A number as the reports write it: a plain whole decimal ("12", "-3",
// "10000"), never "-0"; nothing for an entry that holds no number.
std::string report_number(double v);

// "12 → 15": the value before, a blank, the arrow U+2192, a blank, the value after.
std::string report_before_after(double before, double after);

// The research report's wider form: "7  →  9".
std::string research_before_after(double before, double after);
