// A kit program whose title and label hold bytes that are no UTF-8, as a
// file name in a title may: it must keep running with a reader listening.

#include <Application.h>
#include <StringView.h>
#include <Window.h>

int main() {
    BApplication app("application/x-vnd.kit-title-test");
    BWindow* window =
        new BWindow(BRect(40, 40, 280, 120), "Caf\xe9 \xff title", B_TITLED_WINDOW, 0);
    window->AddChild(new BStringView(BRect(10, 10, 230, 30), "label", "na\xefve label"));
    window->Show();
    app.Run();
    return 0;
}
