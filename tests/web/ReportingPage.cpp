// The page of the tests that need to see inside the program: the real main form, whose button
// instead of drawing writes what the program holds (the memo's lines, the option groups'
// choices) into the page as attributes of the form's holder and then fails with the range
// error, as a drawing that left the range would. The tests read the attributes from outside
// and answer the error box.
#include <string>

#include "Program/U_Vantrelle.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "WebBackend/WebPage.h"

namespace {

std::string JoinedLines(const Toolkit::TStrings& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.Count(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

void ReportAndFail(Toolkit::TObject* /*sender*/) {
  namespace Page = WebBackend::Page;
  Page::SetAttribute(Page::Root, "data-lines", JoinedLines(Form1->Memo1->Lines()));
  Page::SetAttribute(Page::Root, "data-rotation", std::to_string(Form1->RotateRBox->ItemIndex()));
  Page::SetAttribute(Page::Root, "data-style", std::to_string(Form1->StyleBox->ItemIndex()));
  throw Toolkit::ERangeError();
}

}  // namespace

int main() {
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  Form1->DrawBtn->OnClick = ReportAndFail;
  Toolkit::Application->Run();
  return 0;
}
