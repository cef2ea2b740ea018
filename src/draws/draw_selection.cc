// Placeholder: the handlers of this file are being built.
#include "page/form2.h"

void TIWForm2::IWCalendar1DateChange(double) {}
void TIWForm2::IWCalendar2DateChange(double) {}
void TIWForm2::IWImageButton1AsyncClick(web::Control*) {}
void TIWForm2::IWImageButton2AsyncClick(web::Control*) {}
void TIWForm2::IWImageButton11AsyncClick(web::Control*) {}
void TIWForm2::IWImageButton12AsyncClick(web::Control*) {}
