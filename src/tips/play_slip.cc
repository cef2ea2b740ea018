/*
 * Draws the play slip with cairo onto a PDF surface whose bytes are streamed into a std::string
 * through Append. PlaySlipPdf places kFieldsPerSlip fields per page using the layout constants. It
 * calls Header once per page and Field once per slot, passing null where the tips have run out,
 * then finishes the surface and checks its status. Colour and font are set again before each group
 * of drawing, since cairo keeps them on the context between calls.
 */
#include "tips/play_slip.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "rtl/date_text.h"

namespace {

// A4 landscape in points.
constexpr double kPageWidth = 841.89;
constexpr double kPageHeight = 595.28;
constexpr double kMargin = 28;
constexpr int kFieldColumns = 6;
constexpr int kGridSide = 7;
constexpr double kCell = 18;
// The room the six fields leave between the margins, shared by five gaps: 841.89 − 56 − 6·7·18 =
// 29.89 points, about 5.98 a gap.
constexpr double kFieldGap =
    (kPageWidth - 2 * kMargin - kFieldColumns * kGridSide * kCell) / (kFieldColumns - 1);
// Below the header, whose last line has its baseline at kMargin + 52 = 80.
constexpr double kFieldsTop = 112;
constexpr double kLabelHeight = 18;
// A row of fields takes 18 + 7·18 + 36 = 180 points, so the second row starts at 292 and its grid
// ends at 436, inside the page's 595.28.
constexpr double kRowGap = 36;

// The slip's red print and the pen's blue.
struct Colour {
  double r, g, b;
};
constexpr Colour kPrint{0.78, 0.0, 0.0};
constexpr Colour kPen{0.0, 0.13, 0.63};
constexpr Colour kText{0.0, 0.0, 0.0};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// cairo's write callback: appends each chunk to the std::string given as closure and always
// reports success.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

// (x, y) is where the text's baseline starts, as with cairo_show_text.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void CentredText(cairo_t* cr, double cx, double cy, const std::string& text, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Subtracting the bearings centres the ink box, not the origin: text 4 wide with x_bearing 0.5
  // starts at cx − 2.5.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing,
                cy - extents.height / 2 - extents.y_bearing);
  cairo_show_text(cr, text.c_str());
}

void Header(cairo_t* cr, double today, int page, int pages) {
  SetColour(cr, kText);
  Text(cr, kMargin, kMargin + 14, "Lotto 6 aus 49 – Vorlage für den Normalschein", 16, true);
  Text(cr, kMargin, kMargin + 34,
       "Stand: " + rtl::FormatDate(today) + "      Superzahl: letzte Ziffer der Losnummer", 11,
       false);
  Text(cr, kMargin, kMargin + 52,
       "Zum Übertragen auf den Spielschein – dies ist kein amtlicher Spielschein und kann nicht "
       "abgegeben werden.",
       9, false);
  // The page number stands at a fixed x, 70 points in from the right margin, rather than being
  // measured; `page` counts from 1.
  Text(cr, kPageWidth - kMargin - 70, kMargin + 14,
       "Seite " + std::to_string(page) + " von " + std::to_string(pages), 9, false);
}

// One Tippfeld with its top left corner at (x, y); `tip` null for an empty field.
void Field(cairo_t* cr, double x, double y, const SlipTip* tip) {
  SetColour(cr, kText);
  if (tip != nullptr) Text(cr, x, y + 12, "Tipp " + std::to_string(tip->number), 11, true);
  const double top = y + kLabelHeight;
  SetColour(cr, kPrint);
  cairo_set_line_width(cr, 0.6);
  for (int n = 1; n <= 49; ++n) {
    // Numbers run row by row: n = 15 gives column 14 % 7 = 0 and row 14 / 7 = 2, so its centre is
    // (x + 9, top + 45).
    const double cx = x + ((n - 1) % kGridSide + 0.5) * kCell;
    const double cy = top + ((n - 1) / kGridSide + 0.5) * kCell;
    // Each box is inset by 1 point on every side, so neighbouring boxes leave a gap instead of
    // sharing an edge.
    cairo_rectangle(cr, cx - kCell / 2 + 1, cy - kCell / 2 + 1, kCell - 2, kCell - 2);
    cairo_stroke(cr);
    CentredText(cr, cx, cy, std::to_string(n), 7.5);
  }
  if (tip == nullptr) return;
  SetColour(cr, kPen);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int n : tip->numbers) {
    // The same cell arithmetic as the grid, so a number from 1 to 49 lands on its own box; arms of
    // 6 points keep the cross inside the box's 16.
    const double cx = x + ((n - 1) % kGridSide + 0.5) * kCell;
    const double cy = top + ((n - 1) / kGridSide + 0.5) * kCell;
    const double arm = kCell / 2 - 3;
    cairo_move_to(cr, cx - arm, cy - arm);
    cairo_line_to(cr, cx + arm, cy + arm);
    cairo_move_to(cr, cx + arm, cy - arm);
    cairo_line_to(cr, cx - arm, cy + arm);
    cairo_stroke(cr);
  }
}

}  // namespace

std::string PlaySlipPdf(std::span<const SlipTip> tips, double today) {
  std::string pdf;
  // `pdf` must outlive the surface, since cairo writes through Append until the surface is
  // finished.
  Surface surface(cairo_pdf_surface_create_for_stream(Append, &pdf, kPageWidth, kPageHeight),
                  cairo_surface_destroy);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 "Lotto 6 aus 49 – Vorlage für den Normalschein");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Kugelwerk");
  Context cr(cairo_create(surface.get()), cairo_destroy);
  // Rounds up to whole pages, at least one: 0 tips give 1, 12 give 1, 13 give 2.
  const int pages =
      std::max<int>(1, static_cast<int>((tips.size() + kFieldsPerSlip - 1) / kFieldsPerSlip));
  for (int page = 0; page < pages; ++page) {
    Header(cr.get(), today, page + 1, pages);
    for (int field = 0; field < kFieldsPerSlip; ++field) {
      // Field 7 of the second page is tip index 12 + 7 = 19, drawn in column 7 % 6 = 1 of row 7 /
      // 6 = 1.
      const std::size_t index = static_cast<std::size_t>(page * kFieldsPerSlip + field);
      const double x = kMargin + (field % kFieldColumns) * (kGridSide * kCell + kFieldGap);
      const double y =
          kFieldsTop + (field / kFieldColumns) * (kLabelHeight + kGridSide * kCell + kRowGap);
      Field(cr.get(), x, y, index < tips.size() ? &tips[index] : nullptr);
    }
    cairo_show_page(cr.get());
  }
  // The context is dropped first; finishing the surface then writes the rest of the PDF through
  // Append, and only after that is `pdf` complete.
  cr.reset();
  cairo_surface_finish(surface.get());
  // A failed surface throws rather than returning a partial PDF.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("PDF nicht erstellt: ") +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return pdf;
}
