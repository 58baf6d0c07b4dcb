// Start-up: the application object, the one main form from its layout, and the message loop
// until that form is closed.
#include "Program/U_Vantrelle.h"
#include "Toolkit/Forms.h"

int main() {
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  Toolkit::Application->Run();
  return 0;
}
