/*
 * Turns the rows of an autoplay into an HTML page with four sections, each holding one figure per
 * skill. Html picks out a skill's rows as pointers and hands them to a section's function, which
 * groups them by level or weapon and reduces each group to a median and quartiles. The same
 * numbers go into an HTML table and, as whitespace-separated columns, into data for a gnuplot
 * program built as text. The returned SVG is rewritten by Inline with the figure's own id before
 * it joins the page. The first drawing that fails ends the whole page.
 */
#include "app/AutoplayReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/Gnuplot.h"
#include "weapons/WeaponCatalogue.h"

namespace gz::app {
namespace {

constexpr int kWidth = 560;

// The middle half of a group of runs. Quartiles are used rather than a mean so that one freak run
// hardly moves the picture. All three stay 0 for an empty group.
struct Spread {
  double q1 = 0.0, median = 0.0, q3 = 0.0;
};

// Takes its values by copy because Quantile needs them in ascending order and the caller's vector
// must keep its own.
Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {AutoplayReport::Quantile(values, 0.25), AutoplayReport::Quantile(values, 0.5),
          AutoplayReport::Quantile(values, 0.75)};
}

// Writes two table cells, the median and then q1–q3, so a header row needs two columns for each
// Spread or the columns under it shift.
std::string Cell(const Spread& s) {
  return fmt::format("<td>{:.0f}</td><td>{:.0f}–{:.0f}</td>", s.median, s.q1, s.q3);
}

// Makes text fit for HTML content and quoted attributes. Going character by character means the
// ampersands it writes itself are not escaped again: "A&B" becomes "A&amp;B" once.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  return out;
}

// What gnuplot draws, made fit to stand inline beside other charts: no XML prologue, and ids of
// its own so that two charts' clip paths never meet.
std::string Inline(const std::string& svg, int chart) {
  // Drops what stands before the svg element. Text without such an element is kept whole.
  const auto start = svg.find("<svg");
  std::string out = start == std::string::npos ? svg : svg.substr(start);
  const std::string prefix = fmt::format("c{}_", chart);
  // These are the beginnings of the ids to rename. Definitions and the references to them contain
  // the same text, so both change alike: in chart 3, gpclip becomes c3_gpclip wherever it stands.
  // No entry contains another, nor does the prefix contain one, so nothing is prefixed twice.
  for (std::string_view id : {"gnuplot_", "gpclip", "gpPt", "gpDot", "textbox"}) {
    std::string replaced;
    std::size_t from = 0;
    for (auto at = out.find(id, from); at != std::string::npos; at = out.find(id, from)) {
      replaced.append(out, from, at - from).append(prefix).append(id);
      // Continues after the match in the old text, so the search never meets the id just written
      // and the loop ends.
      from = at + id.size();
    }
    // The rest after the last match is still to be copied; with no match, from is 0 and this is
    // the whole text.
    out = replaced + out.substr(from);
  }
  return out;
}

// A chart's common frame: the size, integer level ticks over the range, a y axis from zero, the
// legend under the plot where it covers nothing.
std::string Frame(const AutoplayOptions& o, int height, bool levelAxis = true) {
  const int levels = o.lastLevel - o.firstLevel + 1;
  // Rounds up so that an axis gets at most about fifteen labels: 30 levels give 44 / 15 = 2, a
  // label at every second level, and 300 give 314 / 15 = 20.
  const int step = std::max(1, (levels + 14) / 15);
  std::string p = fmt::format("set terminal svg size {},{} font 'sans,10'\n", kWidth, height);
  p += "set key below horizontal\nset grid ytics\nset yrange [0:*]\nset style fill solid 1.0 noborder\n";
  // The range reaches half a level past each end, so that bars centred on the first and last level
  // are not cut off. A chart that passes false has to set its own x axis.
  if (levelAxis)
    p += fmt::format(
        "set xrange [{}:{}]\nset xtics {},{},{}\nset format x '%.0f'\nunset mxtics\nset xlabel 'level'\n",
        o.firstLevel - 0.5, o.lastLevel + 0.5, o.firstLevel, step, o.lastLevel);
  return p;
}

// What one section yields for one skill. The table is built even when there is nothing to draw, so
// the figure then still shows its header.
struct Chart {
  std::string svg;  // or a note when there was nothing to draw
  std::string table;
};

using Rows = std::vector<const LevelRow*>;

// The rows of one level.
Rows At(const Rows& rows, int level) {
  // Keeps pointers into the caller's rows, which must therefore stay in place until the page is
  // done. Levels that no run reached come back empty, and callers leave them out.
  Rows at;
  for (const LevelRow* r : rows)
    if (r->level == level) at.push_back(r);
  return at;
}

// The spread of one number per row. The value is cast to double, so a lambda may return whatever
// number type the field has.
template <typename F>
Spread Over(const Rows& rows, F value) {
  std::vector<double> v;
  for (const LevelRow* r : rows) v.push_back(static_cast<double>(value(*r)));
  return SpreadOf(v);
}

constexpr const char* kBands =
    "line: median over the runs; band: their middle half (25th to 75th percentile)";

// Draws three panels, one above the other, from one data file. Its columns are 1 for the level,
// then median, q1 and q3 for cash (2 to 4), gold (5 to 7) and energy (8 to 10). The panel table
// below relies on this order.
bool Balances(const Rows& rows, const AutoplayOptions& o, int id, Chart& chart, std::string& why) {
  std::string data;
  chart.table =
      "<table><tr><th>level</th><th>runs</th><th>cash</th><th>quartiles</th><th>gold</th>"
      "<th>quartiles</th><th>energy</th><th>quartiles</th></tr>\n";
  for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
    const Rows at = At(rows, level);
    // Leaving the level out, rather than writing zeros, keeps the lines from falling to 0 where
    // there are no runs.
    if (at.empty()) continue;
    const Spread cash = Over(at, [](const LevelRow& r) { return r.cash; });
    const Spread gold = Over(at, [](const LevelRow& r) { return r.gold; });
    const Spread energy = Over(at, [](const LevelRow& r) { return r.energy; });
    data += fmt::format("{} {} {} {} {} {} {} {} {} {}\n", level, cash.median, cash.q1, cash.q3, gold.median,
                        gold.q1, gold.q3, energy.median, energy.q1, energy.q3);
    chart.table += fmt::format("<tr><td>{}</td><td>{}</td>{}{}{}</tr>\n", level, at.size(), Cell(cash),
                               Cell(gold), Cell(energy));
  }
  chart.table += "</table>\n";
  // Not a failure: gnuplot is not called, the svg stays empty and the page goes on.
  if (data.empty()) return true;
  std::string p = Frame(o, 720);
  p += "set multiplot layout 3,1 title \"Balances after each level\\n";
  p += kBands;
  p += "\"\nunset title\nd = 'a.dat'\n";
  // The column is that of the median; the two after it are its quartiles. Gold, at 5, thus draws
  // its band between 6 and 7 and its line from 5, over the band because it is plotted second.
  const struct {
    int column;
    const char* name;
    const char* dark;
    const char* light;
  } panels[] = {{2, "cash", "#2e7d32", "#a5d6a7"},
                {5, "gold", "#f57f17", "#ffe082"},
                {8, "energy", "#1565c0", "#90caf9"}};
  for (const auto& panel : panels)
    p += fmt::format(
        "set ylabel '{0}'\nplot d using 1:{1}:{2} with filledcurves lc rgb '{4}' title '{0}: middle half', "
        "d using 1:{3} with linespoints pt 7 ps 0.5 lw 2 lc rgb '{5}' title '{0}: median'\n",
        panel.name, panel.column + 1, panel.column + 2, panel.column, panel.light, panel.dark);
  p += "unset multiplot\n";
  std::string svg;
  if (!Gnuplot::Draw(p, {{"a.dat", data}}, svg, why)) return false;
  chart.svg = Inline(svg, id);
  return true;
}

// Indexed by the same number as kSpendingNames, so both must keep one order. A new spending needs
// a colour here too: a missing one would be a null pointer handed to fmt.
constexpr const char* kSpendColors[kSpendings] = {"#6a1b9a", "#1565c0", "#00838f", "#2e7d32", "#9e9d24",
                                                  "#ef6c00", "#c62828", "#6d4c41", "#757575"};

// Draws a cash panel and a gold panel, each from its own data file. Index 0 is cash and 1 is gold
// throughout, as in the rows' earned and spentOn.
bool Flows(const Rows& rows, const AutoplayOptions& o, int id, Chart& chart, std::string& why) {
  std::string data[2];
  std::array<bool, kSpendings> used[2]{};
  chart.table = "<table><tr><th>level</th><th>currency</th><th>earned</th><th>quartiles</th>";
  for (std::string_view k : kSpendingNames) chart.table += fmt::format("<th>{}</th>", k);
  chart.table += "</tr>\n";
  for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
    const Rows at = At(rows, level);
    if (at.empty()) continue;
    for (std::size_t c = 0; c < 2; ++c) {
      const Spread earned = Over(at, [c](const LevelRow& r) { return r.earned[c]; });
      std::string line = fmt::format("{} {} {} {}", level, earned.median, earned.q1, earned.q3);
      chart.table +=
          fmt::format("<tr><td>{}</td><td>{}</td>{}", level, c == 0 ? "cash" : "gold", Cell(earned));
      double stacked = 0.0;
      for (std::size_t k = 0; k < kSpendings; ++k) {
        const double spent = Over(at, [c, k](const LevelRow& r) { return r.spentOn[c][k]; }).median;
        // A kind of spending whose median is 0 at every level gets no box and no entry in the
        // legend of that currency.
        used[c][k] = used[c][k] || spent > 0.0;
        // The file holds running sums while the table holds the single medians. Medians of 100, 0
        // and 50 are written as 100, 100 and 150. The top is a sum of medians, which need not
        // equal the median of the runs' totals.
        stacked += spent;
        line += fmt::format(" {}", stacked);
        chart.table += fmt::format("<td>{:.0f}</td>", spent);
      }
      data[c] += line + '\n';
      chart.table += "</tr>\n";
    }
  }
  chart.table += "</table>\n";
  // Both currencies get a line for each level that has rows, so testing one of them is enough.
  if (data[0].empty()) return true;
  std::string p = Frame(o, 640);
  // With boxes 0.4 wide and centres moved by 0.21, the spending bar covers -0.41 to -0.01 of a
  // level and the earnings bar 0.01 to 0.41, so the two never overlap. Column 5 + k is the running
  // sum for spending k, after the level and the three earned columns.
  p += "set multiplot layout 2,1 title \"Earned and spent in each level (its menus included)\\n"
       "left bars: what the spending bought, each the median over the runs, stacked\\n"
       "right bar: earned, the median, with whiskers to the quartiles\"\nunset title\nset boxwidth 0.4\n";
  const char* files[2] = {"b0.dat", "b1.dat"};
  for (std::size_t c = 0; c < 2; ++c) {
    p += fmt::format("set ylabel '{}'\nplot ", c == 0 ? "cash" : "gold");
    // The tallest stack first, so that each lower part is drawn over it.
    for (int k = kSpendings - 1; k >= 0; --k)
      if (used[c][static_cast<std::size_t>(k)])
        p += fmt::format("'{}' using ($1-0.21):{} with boxes lc rgb '{}' title 'spent on {}', ", files[c],
                         5 + k, kSpendColors[k], kSpendingNames[static_cast<std::size_t>(k)]);
    p += fmt::format(
        "'{0}' using ($1+0.21):2 with boxes lc rgb '#bdbdbd' title 'earned', "
        "'{0}' using ($1+0.21):2:3:4 with yerrorbars pt -1 lc rgb '#212121' title 'earned: quartiles'\n",
        files[c]);
  }
  p += "unset multiplot\n";
  std::string svg;
  if (!Gnuplot::Draw(p, {{"b0.dat", data[0]}, {"b1.dat", data[1]}}, svg, why)) return false;
  chart.svg = Inline(svg, id);
  return true;
}

// Tells two things apart: the share of runs that lost a level at least once, and how often they
// died in it.
bool Losses(const Rows& rows, const AutoplayOptions& o, int id, Chart& chart, std::string& why) {
  std::string data;
  chart.table =
      "<table><tr><th>level</th><th>runs that played it</th><th>runs that lost it</th><th>share</th>"
      "<th>deaths a run</th><th>quartiles</th><th>revives</th><th>first aid used</th></tr>\n";
  for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
    const Rows at = At(rows, level);
    if (at.empty()) continue;
    // Counts runs, not losses: a run that lost the level three times counts once. With 2 of 8 runs
    // the share is 25%. The division is sound because empty levels were left out above.
    const auto lost = std::count_if(at.begin(), at.end(), [](const LevelRow* r) { return r->losses > 0; });
    const double share = 100.0 * static_cast<double>(lost) / static_cast<double>(at.size());
    const Spread deaths = Over(at, [](const LevelRow& r) { return r.deaths; });
    // Revives and first aid are totals over the runs of this level, unlike the medians beside
    // them, so they grow with the number of runs.
    int revives = 0, aid = 0;
    for (const LevelRow* r : at) {
      revives += r->revives;
      aid += r->firstAidUsed;
    }
    data += fmt::format("{} {} {} {} {}\n", level, share, deaths.median, deaths.q1, deaths.q3);
    chart.table +=
        fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{:.0f}%</td>{}<td>{}</td><td>{}</td></tr>\n",
                    level, at.size(), lost, share, Cell(deaths), revives, aid);
  }
  chart.table += "</table>\n";
  if (data.empty()) return true;
  std::string p = Frame(o, 560);
  // The y range is fixed at 0 to 100 for the shares and must be opened again before the second
  // plot, or the deaths would be drawn on the percentage scale.
  p += "set multiplot layout 2,1 title \"Losses and deaths in each level\\n"
       "bars: share of the runs that played the level and lost it at least once\\n"
       "line: deaths a run, the median, with whiskers to the quartiles\"\nunset title\nset boxwidth 0.7\n"
       "set ylabel 'runs that lost it (%)'\nset yrange [0:100]\n"
       "plot 'c.dat' using 1:2 with boxes lc rgb '#c62828' title 'share of runs that lost the level'\n"
       "set yrange [0:*]\nset ylabel 'deaths a run'\n"
       "plot 'c.dat' using 1:3:4:5 with yerrorlines pt 7 ps 0.5 lw 2 lc rgb '#37474f' title "
       "'deaths a run: median, quartiles'\nunset multiplot\n";
  std::string svg;
  if (!Gnuplot::Draw(p, {{"c.dat", data}}, svg, why)) return false;
  chart.svg = Inline(svg, id);
  return true;
}

// Groups by weapon instead of by level, so the weapons run along the y axis and the levels along
// the x axis.
bool Purchases(const Rows& rows, const AutoplayOptions& o, int id, Chart& chart, std::string& why) {
  std::map<int, std::vector<double>> boughtAt;  // weapon number: the levels of its purchase
  for (const LevelRow* r : rows)
    for (int weapon : r->weaponsBought) boughtAt[weapon].push_back(r->level);
  const int runs = o.runs;
  std::string data;
  chart.table =
      "<table><tr><th>weapon</th><th>runs that bought it</th><th>level bought</th><th>quartiles</th></tr>\n";
  // Numbers only the weapons that were bought, so the chart has no empty lines. After the loop it
  // is their count, which sets the picture's height and y range.
  int line = 0;
  for (const auto& row : WeaponCatalogue::kWeapons) {
    const auto found = boughtAt.find(row.number);
    // A weapon without a currency appears in neither the table nor the chart, whereas one that was
    // for sale but not bought is still listed as "never".
    if (row.currency == Currency::None) continue;
    if (found == boughtAt.end()) {
      chart.table += fmt::format("<tr><td>{}</td><td>0 of {}</td><td>never</td><td></td></tr>\n",
                                 Escape(row.name), runs);
      continue;
    }
    const Spread at = SpreadOf(found->second);
    data += fmt::format("{} {} {} {} {}\n", line++, row.name, at.median, at.q1, at.q3);
    chart.table += fmt::format("<tr><td>{}</td><td>{} of {}</td>{}</tr>\n", Escape(row.name),
                               found->second.size(), runs, Cell(at));
  }
  chart.table += "</table>\n";
  if (data.empty()) {
    chart.svg = "<p>No weapon was bought in these levels.</p>";
    return true;
  }
  // Each weapon adds 22 pixels, so five make the chart 250 high. Frame leaves out its level axis
  // because the program below sets its own, with the same spacing of labels.
  std::string p = Frame(o, 140 + 22 * line, false);
  p += fmt::format(
      "set title \"The level at which each weapon was bought\\n"
      "point: median over the runs that bought it; whiskers: their quartiles\"\n"
      "set xrange [{}:{}]\nset xtics {},{},{}\nset format x '%.0f'\nunset mxtics\nset xlabel 'level'\n"
      "set yrange [-1:{}]\nset ytics scale 0\nunset grid\nset grid xtics\n"
      "plot 'd.dat' using 3:1:4:5:ytic(2) with xerrorbars pt 7 ps 1.2 lc rgb '#4527a0' title "
      "'level bought: median, quartiles'\n",
      o.firstLevel - 0.5, o.lastLevel + 0.5, o.firstLevel,
      std::max(1, (o.lastLevel - o.firstLevel + 15) / 15), o.lastLevel, line);
  std::string svg;
  if (!Gnuplot::Draw(p, {{"d.dat", data}}, svg, why)) return false;
  chart.svg = Inline(svg, id);
  return true;
}

}  // namespace

// Places p on the indices 0 to n - 1 and interpolates. For 10, 20, 40, 80 and p = 0.25 the
// position is 0.75, which gives 10 + 10 * 0.75 = 17.5. The empty case must come first, since
// size() - 1 would wrap around; the min keeps p = 1 on the last value.
double AutoplayReport::Quantile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const double at = p * static_cast<double>(sorted.size() - 1);
  const auto low = static_cast<std::size_t>(std::floor(at));
  const std::size_t high = std::min(low + 1, sorted.size() - 1);
  return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

bool AutoplayReport::Html(const std::vector<LevelRow>& rows, const AutoplayOptions& options,
                          std::string& html, std::string& why) {
  using Draw = bool (*)(const Rows&, const AutoplayOptions&, int, Chart&, std::string&);
  // The order here is the order on the page. A new section needs only a function of the Draw
  // signature and a line in this table.
  const struct {
    const char* heading;
    Draw draw;
  } sections[] = {{"Balances", Balances},
                  {"Earnings and spending", Flows},
                  {"Lost levels and deaths", Losses},
                  {"When each weapon was bought", Purchases}};
  // Starts the page afresh. Doubled braces are fmt's way of writing one brace, which the style
  // rules need.
  html = fmt::format(
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Greyzone economy, levels "
      "{}-{}</title>\n"
      "<style>body{{font-family:sans-serif;margin:1em}}.row{{display:flex;gap:1.5em;align-items:flex-start}}"
      "figure{{margin:0}}table{{border-collapse:collapse;font-size:12px}}td,th{{border:1px solid #ccc;"
      "padding:1px 5px;text-align:right}}</style></head><body>\n"
      "<h1>Greyzone economy: levels {}-{}, {} run{} a skill from seed {}</h1>\n",
      options.firstLevel, options.lastLevel, options.firstLevel, options.lastLevel, options.runs,
      options.runs == 1 ? "" : "s", options.seed);
  // Counts on across sections and skills, so each chart on the page gets its own prefix for its
  // ids.
  int id = 0;
  for (const auto& section : sections) {
    html += fmt::format("<section><h2>{}</h2><div class=\"row\">\n", section.heading);
    for (const Skill skill : options.skills) {
      Rows mine;
      for (const LevelRow& r : rows)
        if (r.skill == skill) mine.push_back(&r);
      Chart chart;
      // On failure html holds a page broken off in the middle, which the caller must not use.
      if (!section.draw(mine, options, ++id, chart, why)) return false;
      html += fmt::format(
          "<figure class=\"skill-{0}\"><figcaption><h3>{0}</h3></figcaption>\n{1}\n{2}</figure>\n",
          NameOf(skill), chart.svg, chart.table);
    }
    html += "</div></section>\n";
  }
  html += "</body></html>\n";
  return true;
}

}  // namespace gz::app
