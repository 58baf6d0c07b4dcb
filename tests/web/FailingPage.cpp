// The page of the test of the error box: the real main form, whose button instead of drawing
// fails with the range error, as a drawing that left the range would.
#include "Program/U_Vantrelle.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"

int main() {
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  Form1->DrawBtn->OnClick = [](Toolkit::TObject* /*sender*/) { throw Toolkit::ERangeError(); };
  Toolkit::Application->Run();
  return 0;
}
