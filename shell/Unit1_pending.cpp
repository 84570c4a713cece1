// Commands whose work lives with the documents; the menu items exist already.
#include "Unit1.h"

// Save-as; the close question calls it when the user answers Yes.
void TForm1::MenuSaveClick() {}
