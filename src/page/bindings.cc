// The page's event bindings (the option steppers bind theirs from the option table).
#include "page/form2.h"

namespace {

using web::EventCost;
using web::EventKind;
using web::EventMode;

}  // namespace

// The handler's page is this page: a binding captures only the member to call.
void TIWForm2::BindHandler(web::Control* control, EventKind kind,
                           void (TIWForm2::*handler)(web::Control*), EventMode mode,
                           EventCost cost) {
  // The page comes with each event and is cast to TIWForm2, so the lambda holds nothing of one
  // page; every control bound here must sit on a TIWForm2.
  control->Bind(kind, {[handler](web::Page& page, web::Control& sender, const web::EventArgs&) {
                         (static_cast<TIWForm2&>(page).*handler)(&sender);
                       },
                       mode, cost});
}

void TIWForm2::BindEvents() {
  // Binds a click to a member taking only the sender; the cost is kShort unless given.
  const auto click = [](web::Control* control, void (TIWForm2::*handler)(web::Control*),
                        EventMode mode, EventCost cost = EventCost::kShort) {
    BindHandler(control, EventKind::kClick, handler, mode, cost);
  };
  // Showing another draw looks it up in the shared history: quick.
  IWCalendar1->Bind(EventKind::kDateChange,
                    {[](web::Page& page, web::Control&, const web::EventArgs& args) {
                       // Hands over the event's date, not the sender, which is why the calendars
                       // bind their own lambda rather than BindHandler.
                       static_cast<TIWForm2&>(page).IWCalendar1DateChange(args.date);
                     },
                     EventMode::kAsync, EventCost::kQuick});
  IWCalendar2->Bind(EventKind::kDateChange,
                    {[](web::Page& page, web::Control&, const web::EventArgs& args) {
                       static_cast<TIWForm2&>(page).IWCalendar2DateChange(args.date);
                     },
                     EventMode::kAsync, EventCost::kQuick});
  click(IWImageButton1, &TIWForm2::IWImageButton1AsyncClick, EventMode::kAsync,
        EventCost::kQuick);
  click(IWImageButton2, &TIWForm2::IWImageButton2AsyncClick, EventMode::kAsync,
        EventCost::kQuick);
  click(IWImageButton11, &TIWForm2::IWImageButton11AsyncClick, EventMode::kAsync,
        EventCost::kQuick);
  click(IWImageButton12, &TIWForm2::IWImageButton12AsyncClick, EventMode::kAsync,
        EventCost::kQuick);
  IWGrid1->Bind(EventKind::kCellClick,
                {[](web::Page& page, web::Control& sender, const web::EventArgs& args) {
                   // The grid's cell click needs the event's row and column, so it too binds by
                   // hand, with kSubmit.
                   static_cast<TIWForm2&>(page).IWGrid1CellClick(&sender, args.row, args.col);
                 },
                 EventMode::kSubmit});
  // The generation searches for seconds: the server runs it apart from the short clicks.
  BitBtn4->Bind(EventKind::kClick,
                {[](web::Page& page, web::Control& sender, const web::EventArgs&) {
                   static_cast<TIWForm2&>(page).BitBtn4Click(&sender);
                 },
                 EventMode::kSubmit, web::EventCost::kLong});
  // From here on the cost is left at kShort; only IWGradButton1 and the picker's OK and Abbruch
  // use kSubmit.
  click(Tippverteilung, &TIWForm2::TippverteilungAsyncClick, EventMode::kAsync);
  click(IWGradButton1, &TIWForm2::IWGradButton1Click, EventMode::kSubmit);
  click(IWGradButton3, &TIWForm2::IWGradButton3AsyncClick, EventMode::kAsync);
  click(IWGradButton4, &TIWForm2::IWGradButton4AsyncClick, EventMode::kAsync);
  click(IWGradButton2, &TIWForm2::IWGradButton2AsyncClick, EventMode::kAsync);
  click(IWGradButton5, &TIWForm2::IWGradButton5AsyncClick, EventMode::kAsync);
  click(Dreier, &TIWForm2::DreierAsyncClick, EventMode::kAsync);
  click(OK, &TIWForm2::IWFrame31OKClick, EventMode::kSubmit);
  click(Abbruch, &TIWForm2::IWFrame31AbbruchClick, EventMode::kSubmit);
}
