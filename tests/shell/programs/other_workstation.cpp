// Logs in as the user of that name through the real shell, prints the session id, and stays until its input
// ends: other_workstation <user> [take-over]. The line "lock" makes it lock the first document, "edit" opens
// the first stock location in its editor from the menu's list, "open <number>" opens a document and asks to
// edit it, answering "editing" or "read-only" and the message that it was shown, "invoice <order> <line>
// <quantity>" invoices that much of an order's line and answers the invoice, "delete <table> <record>"
// deletes that row of a table such as DATA\SKJELO01 as a list deletes it, and "leave" closes all.

#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "platform/forms/desktop.h"
#include "platform/forms/window.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

int main(int count, char** arguments) {
    Clock::set(DateTime{Date{2026, 3, 16}, 9, 30, 0});
    const Desktop desktop;
    ScriptedPrompter script;
    if (count > 2)
        script.expect("přihlášen jinde", Answer::Ok);
    const std::unique_ptr<yksystem> application = logInAsWorkstation(QString(arguments[1]));
    if (!application)
        return 1;
    std::cout << session().gaktzamek << std::endl;

    for (std::string line; std::getline(std::cin, line);) {
        if (line == "lock") {
            Cursor document = openTable(sypohb::table);
            std::cout << (ZamkniD(document) ? "locked" : "refused") << std::endl;
        } else if (line == "edit") {
            Formula(R"(GENCISLCLAS("skjelo", "SKJELO", "Skladové lokace", gskakt, "lokace", "skjled"))")
                .evaluate();
            const auto list = Window::named("PSKJELOOBJ");
            if (list)
                list->callMethod("dokledit", {});
            std::cout << (Window::named("PSKJLEDOBJ") ? "editing" : "refused") << std::endl;
        } else if (line.starts_with("open ")) {
            const DocumentNumber number(QString::fromStdString(line.substr(5)));
            const auto document = std::dynamic_pointer_cast<basedoklad>(openDocument(number));
            const std::size_t seen = script.messages().size();
            script.expect("upravuje", Answer::Ok); // what the one who edits it already makes it say
            if (document)
                document->dokledit();
            const QString shown = script.messages().size() > seen ? script.messages().back().text : QString();
            std::cout << (document && document->editace() ? "editing" : "read-only") << ' '
                      << shown.toStdString() << std::endl;
        } else if (line.starts_with("set ")) {
            const QStringList words = QString::fromStdString(line.substr(4)).split(' ');
            const auto document =
                std::dynamic_pointer_cast<basedoklad>(openDocument(DocumentNumber(words[0])));
            if (document && !document->document().header()[sypohb::ajmeno].trimmed().isEmpty())
                script.expect("upravuje", Answer::Ok); // another one edits it
            const bool saved = document && document->dokledit() && [&] {
                document->document().header().setValue(words.value(1), Value(words.mid(2).join(' ')));
                return document->ulozit();
            }();
            std::cout << (saved ? "saved" : "refused") << std::endl;
        } else if (line.starts_with("invoice ")) {
            // "invoice <order> <line> <quantity>": an issued invoice of that much of the order's line.
            const QStringList words = QString::fromStdString(line.substr(8)).split(' ');
            Bookkeeper books(session().firm());
            const DocumentNumber invoice =
                books.invoice(DocumentNumber(words.value(0)),
                              {{.line = words.value(1).toInt(),
                                .mnoz = Decimal::parse(words.value(2)).value_or(Decimal())}});
            std::cout << (books.lastSave().ok() ? invoice.text().toStdString() : "refused") << std::endl;
        } else if (line.starts_with("delete ")) {
            const QStringList words = QString::fromStdString(line.substr(7)).split(' ');
            Cursor row = openTable(words.value(0));
            const bool found = row.goTo(words.value(1).toInt()) && !row.isDeleted();
            if (found) {
                GuardedTransaction transaction(row.database());
                MainDele(row);
                transaction.commit();
            }
            std::cout << (found ? "deleted" : "missing") << std::endl;
        } else if (line == "leave") {
            Window::closeAll();
            std::cout << "left" << std::endl;
        } else {
            break;
        }
    }
    return application->systemuser->logout() ? 0 : 1;
}
