#include "output/mail/mail_client_window.h"

#include "core/messages.h"
#include "output/mail/mail_settings.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/lists/list_box.h"
#include "platform/formula/variables.h"
#include "platform/mail/pop3.h"
#include "platform/mail/received_message.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/name.h"

#include <QDateTime>

namespace tavelorn {
namespace {

constexpr int notConfigured = 7, notRead = 8; // messages of the group POSTA

const Field<QString> od("OD"), komu("KOMU"), predmet("PREDMET"), prijato("PRIJATO"), idzpravy("IDZPRAVY");
const Field<QString> zpravaField("ZPRAVA"), priloha("PRILOHA"), sysjmeno("SYSJMENO");
const Field<Decimal> pocpriloh("POCPRILOH"), veta("VETA");

FieldDefinition text(const char* name, int width) {
    return {.name = name, .type = FieldType::Text, .width = width};
}

FieldDefinition number(const char* name, int width) {
    return {.name = name, .type = FieldType::Number, .width = width};
}

/// The last seven characters of a new unique name, as the copies and the folder are named.
QString shortUnique() {
    return "_" + uniqueName().right(7);
}

/// Twenty characters that sort and compare alike whatever form the sender's program wrote the date in.
QString receivedText(const QString& date) {
    const QDateTime moment = QDateTime::fromString(date.simplified(), Qt::RFC2822Date);
    return moment.isValid() ? moment.toLocalTime().toString("dd.MM.yyyy hh:mm:ss") : date.left(20);
}

bool isTheRow(const mail::ReceivedMessage& message, const Record& row) {
    return message.from.left(250) == row[od] && message.to.left(250) == row[komu] &&
           message.subject.left(250) == row[predmet] && receivedText(message.date) == row[prijato];
}

} // namespace

emailklient::emailklient(bool /*keepSignedOn*/, bool /*automatic*/) : mainform("Poštovní klient") {
    property({"emailcur", [this] { return Value(emailcur_); }, nullptr});
    property({"emailprilohy", [this] { return Value(emailprilohy_); }, nullptr});
    property({"tempprilohy", [this] { return Value(tempprilohy_); }, nullptr});
    method("smazzpravu", [this](int row) { return smazzpravu(row); });
}

emailklient::~emailklient() = default;

Layout emailklient::layout() {
    Grid& list = grid("seznam").over(messages_).lines(12).rowChanged([this] { showCurrent(); });
    list.columns({column("Odesílatel", od).width(24), column("Příjemce", komu).width(24),
                  column("Předmět", predmet).width(30).stretched(), column("Přijato", prijato).width(19),
                  column("ID zprávy", idzpravy).width(20)});
    return Column{
        list,
        Row{
            Column{"Zpráva", field("zprava", zprava).lines(8).readOnly().stretch(1)}.stretch(3),
            Column{"Přílohy", field<ListBox>("prilohy").lines(8)}.stretch(1),
        },
        Buttons{spacer(), closeButton("konec", "S\\<končit").asCancel()},
    };
}

bool emailklient::init() {
    messages_ = makeScratchTable({text("OD", 250),
                                  text("KOMU", 250),
                                  text("PREDMET", 250),
                                  {.name = "ZPRAVA", .type = FieldType::Memo},
                                  text("PRIJATO", 20),
                                  text("IDZPRAVY", 100),
                                  number("POCPRILOH", 3),
                                  number("VETA", 10)});
    attachments_ = makeScratchTable({number("VETA", 10), text("PRILOHA", 250), text("SYSJMENO", 250)},
                                    {{.name = "VETA", .key = "VETA"}});
    emailcur_ = uniqueName();
    emailprilohy_ = uniqueName();
    messagesAlias_ = std::make_unique<Alias>(emailcur_, *messages_);
    attachmentsAlias_ = std::make_unique<Alias>(emailprilohy_, *attachments_);
    tempprilohy_ = asFolder(asFolder(startFolder()) + "YKTMP/" + shortUnique());
    makeFolder(tempprilohy_);
    // Without a server the window stays empty, and says where one is set.
    if (incomingServer().host.isEmpty()) {
        Chyba("POSTA", notConfigured);
        return true;
    }
    try {
        read();
    } catch (const Error& error) {
        const Scope lent{{"duvod", error.message()}};
        Chyba("POSTA", notRead);
        removeFolder(tempprilohy_);
        return false;
    }
    messages_->top();
    showCurrent();
    return true;
}

void emailklient::read() {
    int row = 0;
    for (const QByteArray& text : mail::readMailbox(incomingServer())) {
        const mail::ReceivedMessage message = mail::readMessage(text);
        ++row;
        for (const mail::Attachment& attachment : message.attachments) {
            const QString copy = tempprilohy_ + shortUnique() + ".ATC";
            writeBytes(copy, attachment.content);
            attachments_->insert({{veta, row}, {priloha, attachment.name}, {sysjmeno, copy}});
        }
        messages_->insert({{od, message.from},
                           {komu, message.to},
                           {predmet, message.subject},
                           {zpravaField, message.body},
                           {prijato, receivedText(message.date)},
                           {idzpravy, message.messageId},
                           {pocpriloh, int(message.attachments.size())},
                           {veta, row}});
    }
}

void emailklient::showCurrent() {
    QStringList names;
    zprava.clear();
    if (messages_ && !messages_->atEnd()) {
        zprava = messages_->record()[zpravaField];
        Cursor byMessage = attachments_->clone();
        byMessage.orderBy("VETA");
        for (const Record& attachment : byMessage.startingWith(messages_->record()[veta]))
            names << attachment[priloha];
    }
    if (Control* list = find("prilohy"))
        static_cast<ListBox*>(list)->items(Items(names));
    refresh();
}

bool emailklient::smazzpravu(int row) {
    Cursor rows = messages_->clone();
    if (!rows.locate([row](const Record& each) { return each[veta] == row; }))
        return false;
    const Record wanted = rows.record();
    bool deleted = false;
    mail::readMailbox(incomingServer(), [&](const QByteArray& text) {
        if (deleted || !isTheRow(mail::readMessage(text), wanted))
            return false;
        return deleted = true;
    });
    return deleted;
}

void emailklient::whenClosed() {
    messagesAlias_.reset();
    attachmentsAlias_.reset();
    if (!tempprilohy_.isEmpty() && folderExists(tempprilohy_))
        removeFolder(tempprilohy_);
}

} // namespace tavelorn
