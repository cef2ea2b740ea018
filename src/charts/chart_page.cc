// Placeholder: the handlers of this file are being built.
#include "page/form2.h"

void TIWForm2::IWGradButton2AsyncClick(web::Control*) {}
void TIWForm2::IWGradButton3AsyncClick(web::Control*) {}
void TIWForm2::IWGradButton4AsyncClick(web::Control*) {}
void TIWForm2::IWGradButton5AsyncClick(web::Control*) {}
void TIWForm2::DreierAsyncClick(web::Control*) {}
void TIWForm2::TippverteilungAsyncClick(web::Control*) {}
