// Placeholder: the handlers of this file are being built.
#include "page/form2.h"

void TIWForm2::IWGrid1CellClick(web::Control*, int, int) {}
void TIWForm2::IWFrame31OKClick(web::Control*) {}
void TIWForm2::IWFrame31AbbruchClick(web::Control*) {}
