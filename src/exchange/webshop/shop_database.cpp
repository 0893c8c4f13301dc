/*
 * Takes waiting orders from the shop's MySQL database and marks them as taken. AUTOCTIIOKELM()
 * connects, reads all orders in state '0' and hands them one by one to DatabaseOrders::take(),
 * which finds the partner, builds header and items in a shared ShopOrder, imports them and only
 * then updates the state. Failures are logged at the level where they occur: the connection, the
 * run as a whole, or a single order. The remaining functions keep the connection settings that
 * shopDatabase() reads.
 */
#include "exchange/webshop/shop_database.h"

#include "core/access/secrets.h"

#include "core/context/session.h"
#include "core/context/settings.h"
#include "exchange/webshop/shop_orders.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/storage/mysql/link.h"
#include "platform/values/error.h"
#include "platform/values/name.h"
#include "platform/values/text.h"

#include <QDate>
#include <QVariant>

namespace tavelorn {
namespace {

// NULL or a value that is no date gives an empty Date.
Date dateOf(const QVariant& value) {
    const QDate date = value.toDate();
    return date.isValid() ? Date(date.year(), date.month(), date.day()) : Date();
}

// Goes through text, not through a floating-point number; text that does not parse counts as zero.
Decimal numberOf(const QVariant& value) {
    return Decimal::parse(value.toString().trimmed()).value_or(Decimal());
}

/// The shop's database for one run.
class Connection {
public:
    explicit Connection(const mysql::LinkSettings& settings) : link_(settings) {}

    /// The statement's answer, its parameters bound in order; throws Error with the server's text when it
    /// fails.
    mysql::Result run(const QString& text, const QVariantList& parameters = {}) const {
        try {
            return link_.run(text, parameters);
        } catch (const Error& failure) {
            throw Error("Dotaz do databáze obchodu selhal: " + failure.message());
        }
    }

private:
    mysql::Link link_;
};

/// One order of `doklady` as it was read, for the optimistic update.
struct ShopRow {
    // Kept as the raw values read, because take() binds them back into its UPDATE; trimmed or
    // converted ones might no longer equal the stored columns.
    QVariant doklad, prkod, vystdat, doddat, doklno;
};

// Keeps references to the connection and the order, so both must outlive it.
class DatabaseOrders {
public:
    DatabaseOrders(const Connection& connection, ShopOrder& order, const QString& partnerUnit)
        : connection_(connection), order_(order), partnerUnit_(partnerUnit) {}

    // Each early return leaves the row in state '0', so the next run reads the order again.
    void take(const ShopRow& row) {
        // One ShopOrder serves every row of a run, so each order has to begin with start().
        order_.start();
        const QString number = row.doklad.toString().trimmed();
        const QString code = row.prkod.toString().trimmed();
        // Codes are compared over all ten characters, so "NOVAK" does not find NOVAK001. A blank
        // code is not looked up at all, since padded it would equal a partner whose code is blank.
        const std::optional<Record> partner =
            code.isEmpty() ? std::nullopt : order_.findPartner(partnerUnit_, [&](const Record& partner) {
                return partner.padded(obprtn::kod) == padded(code, 10);
            });
        if (!partner) {
            logShopImport("Objednávka " + number + " z databáze obchodu: zákazník '" + code +
                          "' není mezi partnery, objednávka zůstává nová.");
            return;
        }
        Record header = order_.header(number, *partner);
        // phdat is set here because the items below are looked up with it as their date.
        header.set({{sypohb::dokldat, dateOf(row.vystdat)},
                    {sypohb::phdat, dateOf(row.doddat)},
                    {sypohb::doklno, row.doklno.toString().trimmed()}});
        const mysql::Result texts =
            connection_.run("SELECT popis FROM dpopisy WHERE doklad = ?", {row.doklad});
        // An order without a description keeps whatever popis the header came with.
        if (!texts.rows.empty())
            header.set(sypohb::popis, texts.rows.front().value(0).toString());
        order_.addHeader(header);
        const mysql::Result lines =
            connection_.run("SELECT kod, mnoz FROM polozky WHERE doklad = ?", {row.doklad});
        int position = 0;
        for (const QVariantList& ordered : lines.rows) {
            // Counted before the lookup, so a skipped line still uses up its position: if the
            // second of three is unknown, the others get 1 and 3.
            ++position;
            const QString item = ordered.value(0).toString().trimmed();
            std::optional<Record> line = order_.item(header, item, position, header[sypohb::phdat]);
            if (!line) {
                logShopImport("Objednávka " + number + " z databáze obchodu: zboží s kódem " + item +
                              " není v číselníku, položka se vynechává.");
                continue;
            }
            order_.setQuantity(*line, header, numberOf(ordered.value(1)));
            order_.addItem(*line);
        }
        // The state may change only after a successful import; marking the order first would lose
        // it if the import failed.
        if (!order_.import(shopImportLog()))
            return;
        // Matches only while the order still holds the values read at the start of the run. The
        // operator <=> treats two NULLs as equal, whereas plain = would never match an order whose
        // delivery date is NULL.
        const mysql::Result taken = connection_.run(
            "UPDATE doklady SET stav = '1' WHERE doklad = ? AND stav = '0' AND prkod <=> ? AND vystdat <=> ? "
            "AND doddat <=> ? AND doklno <=> ?",
            {row.doklad, row.prkod, row.vystdat, row.doddat, row.doklno});
        if (taken.changed != 1)
            logShopImport("Objednávka " + number + " se v obchodě mezitím změnila a zůstává nová.");
    }

private:
    const Connection& connection_;
    ShopOrder& order_;
    QString partnerUnit_;
};

} // namespace

// The settings are read anew at each call. A blank database name falls back to the built-in one.
mysql::LinkSettings shopDatabase(const QString& database) {
    return {.server = installationSetting("WEBDBSERVER").trimmed(),
            .user = installationSetting("WEBDBUSER").trimmed(),
            .password = settingSecret("tavelorn.ini", "WEBDBHESLO", EarlierSetting::Sealed),
            .database = database.trimmed().isEmpty() ? QString("marvesta") : database.trimmed(),
            .tlsRequired = encryptionRequired("WEBDBTLS"),
            .caFile = installationSetting("CACERTS").trimmed()};
}

void AUTOCTIIOKELM(const QString& location, const QString& partnerUnit, const QString& database) {
    const mysql::LinkSettings settings = shopDatabase(database);
    // An optional lets the connection be opened inside its own try block, so that a refused
    // connection gets its own message, and still be used after it.
    std::optional<Connection> opened;
    try {
        opened.emplace(settings);
    } catch (const Error& refusal) {
        logShopImport("K databázi obchodu " + settings.database + " se nelze připojit. " + refusal.message());
        return;
    }
    const Connection& connection = *opened;
    try {
        ShopOrder order(session().firm(), location);
        DatabaseOrders orders(connection, order, partnerUnit);
        // The list is complete before the first take(), which runs queries and changes states on
        // the same connection.
        std::vector<ShopRow> rows;
        const mysql::Result waiting = connection.run(
            "SELECT doklad, prkod, vystdat, doddat, doklno FROM doklady WHERE stav = '0' ORDER BY doklad");
        for (const QVariantList& row : waiting.rows)
            rows.push_back({row.value(0), row.value(1), row.value(2), row.value(3), row.value(4)});
        for (const ShopRow& row : rows) {
            // An error in one order is logged with its number and the loop goes on to the next.
            try {
                orders.take(row);
            } catch (const Error& error) {
                logShopImport("Objednávku " + row.doklad.toString().trimmed() +
                              " nelze převzít: " + error.message());
            }
        }
    } catch (const Error& error) {
        // Reached when the order object cannot be set up or the list of waiting orders cannot be
        // read.
        logShopImport("Objednávky z databáze obchodu nelze převzít: " + error.message());
    }
}

void WEBDBSIFROVANI() {
    // Must name the same key that shopDatabase() passes to encryptionRequired().
    askEncryptionRequired(
        "WEBDBTLS",
        "Přihlášení k databázi obchodu i vše, co se s ní vyměňuje, se šifruje (TLS), kdykoli "
        "to server nabízí, a certifikát serveru se ověřuje.\n\nMá se šifrované spojení "
        "vyžadovat vždy? Serveru, který šifrování nenabídne, pak program nepošle jméno ani "
        "heslo a objednávky z něj nepřevezme.",
        "Šifrované spojení s databází obchodu");
}

void WEBDBHESLO() {
    const std::optional<QString> password = prompter().askLine(
        {.prompt = "Heslo:", .title = "Heslo k databázi internetového obchodu", .hidden = true});
    // File and key must match those in shopDatabase(). With no answer the stored password stays as
    // it is.
    if (password)
        storeSettingSecret("tavelorn.ini", "WEBDBHESLO", *password);
}

} // namespace tavelorn
