/*
 * Turns marked mails from the web shop into orders and partner records. Two entry routines share
 * one reading loop over the mailbox: each hands it a function that sifts, parses and acts on a
 * message, and the answer of that function decides whether the mail is deleted or stays for the
 * next run. The order routine can register the customer first and then feeds the parsed lines, in
 * their order, through a small state machine that keeps the header and the item being built. The
 * registration routine stops after the partner.
 */
#include "exchange/webshop/mail_orders.h"

#include "core/context/session.h"
#include "core/context/settings.h"
#include "core/context/unit.h"
#include "exchange/webshop/registration.h"
#include "exchange/webshop/shop_mail.h"
#include "exchange/webshop/shop_orders.h"
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "output/mail/mail_settings.h"
#include "platform/files/files.h"
#include "platform/mail/imap.h"
#include "platform/mail/pop3.h"
#include "platform/mail/received_message.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <map>

namespace tavelorn {
namespace {

const QString processedLog = "AUTOIMP\\ZALOHA\\ZPRAC.TXT";
const QString mailWorkFile = "AUTOIMP\\IOTAVELO.TXT";

/// What the partner pass reads from a mail.
struct MailCustomer {
    Record row;
    bool permanent = false; ///< a TRVALE= line came

    // PRIJM=, EMAIL= and TEL= must all have come with a value. Without them the order routine goes
    // on unregistered, while the registration routine leaves the mail where it is.
    bool canRegister() const {
        return !row[obprtn::kontakt].trimmed().isEmpty() && !row[obprtn::email].trimmed().isEmpty() &&
               !row[obprtn::tel].trimmed().isEmpty();
    }
};

// fields.at throws for a key that the table lacks, so a new customer key in ShopMail needs a row
// here as well. One key may fill several columns, as TEL= does. Only an order mail can ask for a
// permanent record; for the registration pass the flag stays false and is not looked at.
MailCustomer readCustomer(const ShopMail& mail, Record blank, bool orderMail) {
    static const std::map<QString, std::vector<Field<QString>>> fields{
        {"JMENO=", {obprtn::funkce}},    {"PRIJM=", {obprtn::kontakt}},
        {"EMAIL=", {obprtn::email}},     {"TEL=", {obprtn::tel, obprtn::tel2}},
        {"FIRMA=", {obprtn::nazev}},     {"IC=", {obprtn::ico}},
        {"DIC=", {obprtn::dic}},         {"ULICE=", {obprtn::ulice}},
        {"MESTO=", {obprtn::mesto}},     {"PSC=", {obprtn::psc}},
        {"FIRMAPR=", {obprtn::prnazev}}, {"ULICEPR=", {obprtn::prulice}},
        {"MESTOPR=", {obprtn::prmesto}}, {"PSCPR=", {obprtn::prpsc}},
    };
    MailCustomer customer{std::move(blank), orderMail && mail.permanent};
    for (const auto& [key, value] : mail.customer) {
        for (const Field<QString> field : fields.at(key))
            customer.row.set(field, value);
    }
    // Comes last, as shopCustomerName works from the row that the loop has filled; its result
    // replaces what FIRMA= put into nazev.
    customer.row.set(obprtn::nazev, shopCustomerName(customer.row));
    return customer;
}

/// The temporary number of a mail's order: the order unit and eight digits that the mail's identity
/// gives, so that a mail read again gives the document that its first reading imported, not another.
QString orderNumber(const QString& orderUnit, const mail::ReceivedMessage& message, const QByteArray& raw) {
    // A mail without a message identifier is known by its raw bytes, which also stay the same from
    // one reading to the next.
    const QByteArray identity = message.messageId.isEmpty() ? raw : message.messageId.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    // The first eight digest bytes make one number, of which the last eight decimal digits count:
    // 1234567890123 gives 67890123 and 42 gives 00000042. Behind the unit OB01 the first makes
    // OB0167890123, twelve characters in all.
    quint64 number = 0;
    for (int at = 0; at < 8; ++at)
        number = number << 8 | quint8(digest[at]);
    return padded(orderUnit, 4).left(4) + zeroPadded(qint64(number % 100000000), 8);
}

/// The address within a From header such as "Obchod <obchod@example.cz>", in capitals.
QString addressOf(const QString& from) {
    // Taking the last brackets passes over any in the display name; without a proper pair the
    // whole header counts as the address.
    const qsizetype open = from.lastIndexOf(u'<'), close = from.lastIndexOf(u'>');
    const QString address = open >= 0 && close > open ? from.mid(open + 1, close - open - 1) : from;
    return address.trimmed().toUpper();
}

/// The shop's own sender addresses (WEBODESILATEL, separated by commas or semicolons): only their mail is
/// taken, as anybody can write the marker into a mail.
bool isFromShop(const mail::ReceivedMessage& message) {
    static const QRegularExpression separators("[,;\\s]+");
    // An empty setting gives an empty list, and then no mail is taken. Blanks separate addresses
    // too.
    const QStringList senders =
        installationSetting("WEBODESILATEL").toUpper().split(separators, Qt::SkipEmptyParts);
    return senders.contains(addressOf(message.from));
}

void logProcessed(const mail::ReceivedMessage& message) {
    makeFolder("AUTOIMP\\ZALOHA");
    const auto line = [](const QString& label, const QString& value) {
        return label.rightJustified(11) + " " + value.trimmed() + "\r\n";
    };
    appendText(processedLog, line("Odesílatel:", message.from) + line("Příjemce:", message.to) +
                                 line("Přijato:", message.date) + line("Předmět:", message.body) +
                                 QString(79, u'-') + "\r\n");
}

/// Reads the mailbox of the incoming mail (IMAP when WEBPOSTA says so, else POP3), handing each message to
/// `handle`, which says whether it is done with and is to be deleted. A mailbox that cannot be read is
/// logged and the run ends.
void readShopMail(const std::function<bool(const mail::ReceivedMessage&, const QByteArray&)>& handle) {
    const auto each = [&](const QByteArray& raw) {
        const mail::ReceivedMessage message = mail::readMessage(raw);
        // An Error in one message is logged and answered with false, so that mail stays and the
        // reading can go on with the next.
        try {
            return handle(message, raw);
        } catch (const Error& error) {
            logShopImport("Zprávu od " + message.from + " nelze zpracovat: " + error.message());
            return false;
        }
    };
    try {
        const mail::Server server = incomingServer();
        if (installationSetting("WEBPOSTA").trimmed().toUpper() == "IMAP") {
            const QString folder = installationSetting("WEBSLOZKA").trimmed();
            mail::readImapFolder(server, each, folder.isEmpty() ? "INBOX" : folder);
        } else {
            mail::readMailbox(server, each);
        }
    } catch (const Error& error) {
        logShopImport("Poštu internetového obchodu nelze přečíst: " + error.message());
    }
}

/// Whether the mail carries the marker and comes from the shop; a marked mail from elsewhere is logged.
bool isShopMail(const mail::ReceivedMessage& message, const QString& marker) {
    // The marker must be given in capitals, since the body is compared so. Mail without it is
    // passed over without a log entry, or ordinary mail would fill the log.
    if (!message.body.toUpper().contains(marker))
        return false;
    if (isFromShop(message))
        return true;
    logShopImport("Zpráva od " + message.from +
                  " není z adresy internetového obchodu (WEBODESILATEL), zůstává ve schránce.");
    return false;
}

/// The order pass over one mail's lines.
class MailOrder {
public:
    // Keeps references to the order and the customer, so both must outlive this object; the other
    // arguments are copied or moved in.
    MailOrder(ShopOrder& order, const MailCustomer& customer, std::optional<Record> registered,
              const QString& number, const QString& oneTimeCustomer, const QString& partnerUnit)
        : order_(order), customer_(customer), registered_(std::move(registered)), number_(number),
          oneTime_(oneTimeCustomer), partnerUnit_(partnerUnit) {}

    void read(const std::vector<ShopMailLine>& lines) {
        for (const ShopMailLine& line : lines) {
            if (!take(line))
                break;
        }
        // Runs after an early stop too: an item is written only when the next one begins, so the
        // last would be lost without this.
        writePending();
    }

private:
    using Kind = ShopMailLine::Kind;

    /// Whether reading goes on.
    bool take(const ShopMailLine& line) {
        switch (line.kind) {
        case Kind::Partner:
            return setCustomer(line.key, line.value);
        case Kind::Date:
            // A date or time before the customer line has no header to go to and is ignored. Only
            // dokldat takes the date of the mail; the other three take the session's date.
            if (header_) {
                header_->set(sypohb::dokldat, line.date);
                header_->set({{sypohb::vystdat, session().gdatum},
                              {sypohb::phdat, session().gdatum},
                              {sypohb::spldat, session().gdatum}});
            }
            return true;
        case Kind::Time:
            if (header_)
                header_->set(sypohb::doklno, line.value);
            return true;
        default:
            break;
        }
        if (!header_) {
            logShopImport("Objednávka " + number_ + ": položka stojí před zákazníkem, čtení končí.");
            return false;
        }
        if (line.kind == Kind::Item) {
            // The header is stored with item number 1. An order whose mail never brings that
            // number gets none, and writePending then drops its items.
            if (line.number == 1 && !order_.hasHeader())
                order_.addHeader(*header_);
            writePending();
            // An unknown code leaves item_ empty, so the name and quantity lines that follow are
            // skipped instead of changing the item before.
            item_ = order_.item(*header_, line.value, line.number, (*header_)[sypohb::vystdat]);
            if (!item_)
                logShopImport("Objednávka " + number_ + ": zboží s kódem " + line.value +
                              " není v číselníku, položka se vynechává.");
        } else if (item_ && line.kind == Kind::ItemName) {
            item_->set(skpzhb::popis, line.value);
        } else if (item_ && line.kind == Kind::Quantity) {
            order_.setQuantity(*item_, *header_, line.quantity);
        }
        return true;
    }

    bool setCustomer(const QString& key, const QString& value) {
        // A customer registered from this mail comes before anything the line says. ANONYM means
        // the one-time partner, unless the mail asked for a permanent record, when it is looked up
        // like any other value. Only the one-time partner's header is filled from the mail.
        std::optional<Record> partner;
        bool fromMail = false;
        if (registered_) {
            partner = registered_;
        } else if (!customer_.permanent && value.compare("ANONYM", Qt::CaseInsensitive) == 0) {
            Cursor& partners = order_.partners();
            if (partners.seek(partnerUnit_, padded(oneTime_, 10)))
                partner = partners.record();
            fromMail = true;
        } else {
            partner = find(key, value);
        }
        if (!partner) {
            logShopImport("Objednávka " + number_ + ": zákazník " + key + value +
                          " není mezi partnery, čtení končí.");
            return false;
        }
        header_ = order_.header(number_, *partner);
        if (fromMail)
            takeMailData(*header_);
        return true;
    }

    /// A whole key, never the beginning of one: a code of ten characters, a login or an e-mail in capitals.
    std::optional<Record> find(const QString& key, const QString& value) {
        const QString wanted = value.trimmed();
        if (wanted.isEmpty())
            return std::nullopt;
        if (key == "YKID=") {
            const QString code = padded(wanted, 10);
            return order_.findPartner(partnerUnit_,
                                      [&](const Record& row) { return row.padded(obprtn::kod) == code; });
        }
        // The sign @ tells an e-mail, compared in capitals, from a login, which must match letter
        // for letter.
        if (wanted.contains(u'@')) {
            const QString address = wanted.toUpper();
            return order_.findPartner(partnerUnit_, [&](const Record& row) {
                return row[obprtn::email2].trimmed().toUpper() == address;
            });
        }
        return order_.findPartner(
            partnerUnit_, [&](const Record& row) { return row[obprtn::kontakt2].trimmed() == wanted; });
    }

    /// The one-time customer's order carries the name and addresses of the mail.
    void takeMailData(Record& header) const {
        const Record& mail = customer_.row;
        const QString name = mail[obprtn::nazev];
        // Each delivery field falls back by itself: with only MESTOPR= given, the delivery town
        // comes from it, while name, street and postcode are those of the customer.
        header.set(
            {{sypohb::nazev, name},
             {sypohb::ulice, mail[obprtn::ulice]},
             {sypohb::mesto, mail[obprtn::mesto]},
             {sypohb::psc, mail[obprtn::psc]},
             {sypohb::kontakt, mail[obprtn::tel]},
             {sypohb::kosoba, mail[obprtn::kontakt]},
             {sypohb::prnazev, mail[obprtn::prnazev].trimmed().isEmpty() ? name : mail[obprtn::prnazev]},
             {sypohb::prulice,
              mail[obprtn::prulice].trimmed().isEmpty() ? mail[obprtn::ulice] : mail[obprtn::prulice]},
             {sypohb::prmesto,
              mail[obprtn::prmesto].trimmed().isEmpty() ? mail[obprtn::mesto] : mail[obprtn::prmesto]},
             {sypohb::prpsc,
              mail[obprtn::prpsc].trimmed().isEmpty() ? mail[obprtn::psc] : mail[obprtn::prpsc]},
             {sypohb::ico, mail[obprtn::ico]},
             {sypohb::dic, mail[obprtn::dic]},
             {sypohb::donazev, mail[obprtn::email].trimmed()}});
    }

    void writePending() {
        if (item_ && order_.hasHeader())
            order_.addItem(*item_);
        // Cleared even when nothing was stored, so that no item is written twice.
        item_.reset();
    }

    ShopOrder& order_;
    const MailCustomer& customer_;
    std::optional<Record> registered_;
    QString number_, oneTime_, partnerUnit_;
    std::optional<Record> header_, item_;
};

} // namespace

void AUTOCTIIOTAVELORN(const QString& orderUnit, const QString& location, const QString& oneTimeCustomer,
                       bool, const QString& partnerUnit) {
    Database& firm = session().firm();
    ShopOrder order(firm, location);
    const Record blank = order.partners().newRecord();
    readShopMail([&](const mail::ReceivedMessage& message, const QByteArray& raw) {
        if (!isShopMail(message, "IO=*/TAVELORN/*"))
            return false;
        // One ShopOrder serves the whole run, so it is started afresh for each message.
        order.start();
        makeFolder("AUTOIMP");
        writeText(mailWorkFile, message.body);
        const ShopMail mail = readShopMail(message.body);
        MailCustomer customer = readCustomer(mail, blank, true);
        std::optional<Record> registered;
        // Registering comes before the order lines, so that MailOrder can take the registered
        // record as the customer without looking it up.
        if (customer.permanent && customer.canRegister()) {
            Record partner = customer.row;
            registerShopCustomer(partner, order.partners(), partnerUnit);
            registered = partner;
        }
        MailOrder(order, customer, registered, orderNumber(orderUnit, message, raw), oneTimeCustomer,
                  partnerUnit)
            .read(mail.order);
        // An order that was not imported keeps its mail and stays out of the processed log; the
        // next run reads it again under the same number from orderNumber.
        if (!order.import(shopImportLog()))
            return false;
        logProcessed(message);
        return true;
    });
}

void AUTOCTIIORTAVELORN(bool, const QString& partnerUnit) {
    Cursor partners = Unit::current().open(obprtn::table, "partner");
    const Record blank = partners.newRecord();
    readShopMail([&](const mail::ReceivedMessage& message, const QByteArray&) {
        if (!isShopMail(message, "IOR=*/TAVELORN/*"))
            return false;
        makeFolder("AUTOIMP");
        writeText(mailWorkFile, message.body);
        MailCustomer customer = readCustomer(readShopMail(message.body), blank, false);
        // An incomplete mail stays in the mailbox and is read again at the next run.
        if (!customer.canRegister())
            return false;
        registerShopCustomer(customer.row, partners, partnerUnit);
        logProcessed(message);
        return true;
    });
}

} // namespace tavelorn
