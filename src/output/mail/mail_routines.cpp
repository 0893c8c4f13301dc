#include "output/mail/mail_routines.h"

#include "core/access/rights.h"
#include "output/mail/mail_window.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// A routine named by a setting gets the value alone; nothing of the value is evaluated.
QString rewritten(const QString& setting, const RightPlace& place, const QString& value) {
    const QString routine = IsprisText(setting, place).trimmed();
    return routine.isEmpty() ? value : registry().call(routine, {value}).text();
}

} // namespace

bool sendform(QString subject, QString text, const QString& attachment, const QString& address,
              bool automatic, bool deleteAfter) {
    const auto clean = qScopeGuard([&] {
        if (deleteAfter && !attachment.isEmpty() && fileExists(attachment))
            removeFile(attachment);
    });
    subject = rewritten("TISKPREDM", {}, subject);
    text = rewritten("TISKZPR", {}, text);
    if (!attachment.isEmpty()) {
        if (const QString routine = IsprisText("POGENPRIL", {"SY"}).trimmed(); !routine.isEmpty())
            registry().call(routine, {attachment});
    }
    return TVOREMAIL(text, subject, address, attachment, true, automatic, false, QString());
}

bool mailOutput(const QString& subject, const QString& text, const QString& file, const QString& address,
                bool automatic, bool temporary) {
    const Value went = registry().call("sendform", {subject, text, file, address, automatic, temporary});
    return !went.is(ValueType::Logical) || went.logical();
}

bool TVOREMAIL(const QString& body, const QString& subject, const QString& address, const QString& attachment,
               bool hidden, bool automatic, bool zip, const QString& sender) {
    const std::shared_ptr<email> window =
        Window::create<email>("_email", body, subject, address, attachment, hidden, automatic, zip, sender);
    // Without mail settings no window is made, and the user has been told why.
    if (!window)
        return false;
    if (!hidden) {
        window->show();
        return true;
    }
    window->odeslat();
    window->close();
    return window->sent();
}

void writeMailTo(const QString& address) {
    reviewMail({.to = listOf(address)});
}

} // namespace tavelorn
