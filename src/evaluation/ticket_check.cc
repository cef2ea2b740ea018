// Placeholder: the handlers of this file are being built.
#include "page/form2.h"

void TIWForm2::Zettelcheck(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&, const std::string&, int) {}
void TIWForm2::ZelleBG(int, int, unsigned) {}
void TIWForm2::Farbezurueck() {}
