// Placeholder: the handlers of this file are being built.
#include "page/form2.h"

void TIWForm2::IWGradButton1Click(web::Control*) {}
