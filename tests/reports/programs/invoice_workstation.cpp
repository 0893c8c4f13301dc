// Logs in as the user of that name through the real shell, as another workstation would, prints "ready",
// and edits a document from the lines it reads: "open <number>" opens it in its window for editing and
// answers "editing" or "read-only"; "save <comment>" gives it that comment, as its user would type it, saves
// it and answers "saved" or "refused"; "leave" closes all. Every message is answered with its first button.

#include "core/context/unit.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "handles/sypohb.h"
#include "platform/forms/desktop.h"
#include "platform/forms/window.h"
#include "platform/values/clock.h"
#include "support/answering_user.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

int main(int, char** arguments) {
    const Desktop desktop;
    AnsweringUser user(AnsweringUser::Answers::FirstButton);
    const std::unique_ptr<yksystem> application = logInAsWorkstation(QString(arguments[1]));
    if (!application)
        return 1;
    std::cout << "ready" << std::endl;

    std::shared_ptr<basedoklad> document;
    for (std::string line; std::getline(std::cin, line);) {
        const QString text = QString::fromStdString(line);
        if (text.startsWith("open ")) {
            document = std::dynamic_pointer_cast<basedoklad>(openDocument(DocumentNumber(text.mid(5))));
            if (document)
                document->dokledit();
            std::cout << (document && document->editace() ? "editing" : "read-only") << std::endl;
        } else if (text.startsWith("save ") && document) {
            document->record().set(sypohb::popis, text.mid(5));
            std::cout << (document->ulozit() ? "saved" : "refused") << std::endl;
        } else if (text == "leave") {
            document.reset();
            Window::closeAll();
            std::cout << "left" << std::endl;
        } else {
            break;
        }
    }
    return application->systemuser->logout() ? 0 : 1;
}
