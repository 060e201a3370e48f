// The worksheets' style: print alone, black on white, every length in
// millimetres from sheet_layout.h, so that the page holds what the program
// counted on.
#include <string_view>

#include "worksheet/html.h"
#include "worksheet/sheet_layout.h"
#include "worksheet/sheet_parts.h"
#include "worksheet/worksheet.h"

namespace sansu {

namespace {

// The fonts are the reader's own (nothing is fetched): a textbook face
// where there is one. Digits are the font's own ASCII digits, set together.
constexpr std::string_view style_common =
    "*{box-sizing:border-box}\n"
    "html{color:#000;background:#fff;font-size:4.2mm}\n"
    "body{margin:0;font-family:\"UD Digi Kyokasho N-R\",\"BIZ UDGothic\",\"Noto Sans CJK JP\","
    "\"Noto Sans JP\",\"Hiragino Sans\",\"Yu Gothic\",Meiryo,sans-serif;line-height:1.25}\n"
    "main{display:block}\n"
    ".page{display:flex;flex-direction:column;overflow:hidden;break-after:page;"
    "break-inside:avoid}\n"
    ".page:last-child{break-after:auto}\n"
    ".head{flex:none;display:grid;grid-template-columns:1fr 36mm;"
    "grid-template-rows:12mm 7mm 11mm 1fr;column-gap:4mm}\n"
    "h1{grid-column:1/3;margin:0;font-size:6.5mm;line-height:1.2;overflow-wrap:anywhere;"
    "align-self:center}\n"
    ".kind,.who{grid-column:1;margin:0;display:flex;justify-content:space-between;"
    "align-items:flex-end;gap:3mm}\n"
    ".who{font-size:4.6mm}\n"
    ".score{grid-column:2;grid-row:2/4;margin:1mm 0;border:.4mm solid #000;border-radius:2mm;"
    "display:flex;align-items:flex-end;justify-content:flex-end;padding:1mm 2mm;font-size:4.6mm}\n"
    ".score.mark{align-items:center;justify-content:center;font-size:7mm;font-weight:bold}\n"
    ".ask{grid-column:1/3;margin:0 0 1.5mm;font-size:5mm;line-height:2;align-self:end}\n"
    "rt{font-size:.55em}\n"
    ".blank{display:inline-block;border-bottom:.3mm solid #000;min-width:9mm;height:1.3em;"
    "vertical-align:bottom;text-align:center}\n"
    ".name{flex:1;display:flex;align-items:flex-end}\n"
    ".name .blank{flex:1;margin-left:1mm}\n"
    ".list{list-style:none;margin:0;padding:0;flex:1;min-height:0;display:grid;"
    "grid-template-columns:repeat(2,minmax(0,1fr));column-gap:6mm;"
    "grid-template-rows:repeat(var(--rows),minmax(0,1fr))}\n"
    ".list>li{border-top:.25mm solid #000;padding-top:1.5mm;min-height:0;min-width:0;"
    "overflow:hidden;break-inside:avoid}\n"
    ".q{display:flex;align-items:center;white-space:nowrap}\n"
    ".no{font-size:5mm;margin-right:1.5mm}\n"
    ".label{font-size:3.4mm;line-height:1.2;height:4.5mm}\n"
    ".eq{margin:0 .2em}\n"
    ".ans{display:inline-flex;align-items:center;justify-content:center;"
    "border:.35mm solid #000;border-radius:1.5mm;padding:0 1.5mm}\n"
    ".paren{display:inline-flex;align-items:center;margin-left:.5em}\n"
    ".paren .ans{border:0;padding:0}\n"
    ".work{display:flex;flex-wrap:wrap;align-items:center;row-gap:1mm;margin-top:1mm;"
    "font-size:5mm}\n"
    ".work .say{margin-right:1em}\n"
    ".work .eq{margin:0 .3em}\n"
    ".key .ans{color:#c00;font-weight:bold}\n"
    ".foot{flex:none;display:flex;justify-content:space-between;align-items:flex-end;"
    "font-size:3.6mm;border-top:.25mm solid #000}\n"
    ".answers{border-collapse:collapse;margin:0 auto 0 0}\n"
    ".answers th,.answers td{border:.2mm solid #000;padding:0 .8mm;text-align:center;"
    "white-space:nowrap;font-weight:normal}\n"
    ".answers thead th{height:8mm}\n"
    ".answers td,.answers th{font-size:3.6mm}\n";

// Writes one rule of one declaration. Lengths are whole tenths of a millimetre, as html_mm takes
// them: the 65 that title_html calls full size is the 6.5mm of the h1 rule.
void rule(std::string_view selector, std::string_view property, int tenths) {
  html_text(selector);
  html_text("{");
  html_text(property);
  html_text(":");
  html_mm(tenths);
  html_text("}\n");
}

}  // namespace

// Writes the style element whole, its tags included, for write_worksheet to put in the head. What
// depends on the paper or on the layout's constants is written here, around the fixed text of
// style_common. Rules of equal specificity are settled by order, the later one winning, so moving
// a call can change the page.
void style_html(paper_size paper) {
  const paper_layout& p = layout_of(paper);
  html_text("<style>\n@page{size:");
  html_mm(p.width);
  html_text(" ");
  html_mm(p.height);
  html_text(";margin:");
  html_mm(print_margin);
  html_text("}\n.page{width:");
  html_mm(block_width(paper));
  html_text(";height:");
  html_mm(block_height(paper));
  html_text(";padding:");
  // The first padding value serves the top and the bottom, the second both sides. With border-box
  // sizing the padding lies inside the width and height just written and does not enlarge the
  // block.
  html_mm(block_padding_top);
  html_text(" ");
  html_mm(block_padding_side);
  html_text("}\n");
  html_text(style_common);
  // The header's first three rows take 12, 7 and 11 mm; what this height leaves beyond those 30 mm
  // is the instruction's row.
  rule(".head", "height", head_height);
  rule(".foot", "height", foot_height);
  // A problem's line: its figures, "＝" and the box, at the size a pupil
  // reads at arm's length; the box as tall as a fraction.
  rule(".q", "height", p.line);
  // Two classes outweigh the one of .q, so this height holds for lines marked whole wherever the
  // rule stands.
  rule(".q.whole", "height", whole_line);
  // Limited to the problem's line: the .say and .eq of a key's working stand outside .q and keep
  // the size .work gives them.
  rule(".q .fig,.q .say,.q .eq,.paren", "font-size", p.figure_font);
  // One millimetre less than the line, border included; centred, the box leaves half a millimetre
  // above and below.
  rule(".ans", "height", p.line - 10);
  // Three ems of the figure's size, plus 3 mm for the 1.5 mm padding on each side, which
  // border-box counts in the width.
  rule(".ans", "min-width", 3 * p.figure_font + 30);
  // 4.6 ems, multiplied before dividing to keep the fraction: a font of 55 gives 253, where 55 /
  // 10 first would give 230.
  rule(".ans.two", "min-width", 46 * p.figure_font / 10);
  rule(".ans.two", "padding-left", 8);
  rule(".ans.two", "padding-right", 8);
  // No allowance for padding here, since style_common takes both padding and border off a box in
  // parentheses.
  rule(".paren .ans", "min-width", 3 * p.figure_font);
  rule(".paren .ans", "height", whole_line - 10);
  rule(".answers td", "height", answer_row);
  rule(".answers td.whole", "height", answer_whole_row);
  html_text(figure_styles);
  html_text("</style>\n");
}

}  // namespace sansu
