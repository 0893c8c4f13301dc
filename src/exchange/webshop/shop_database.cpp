#include "exchange/webshop/shop_database.h"

#include "core/access/secrets.h"

#include "core/context/session.h"
#include "core/context/settings.h"
#include "exchange/webshop/shop_orders.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/values/error.h"
#include "platform/values/name.h"
#include "platform/values/text.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace tavelorn {
namespace {

Date dateOf(const QVariant& value) {
    const QDate date = value.toDate();
    return date.isValid() ? Date(date.year(), date.month(), date.day()) : Date();
}

Decimal numberOf(const QVariant& value) {
    return Decimal::parse(value.toString().trimmed()).value_or(Decimal());
}

/// A connection of its own for one run, closed and forgotten at the end.
class Connection {
public:
    explicit Connection(const ShopDatabase& settings) : name_("MARVESTA" + uniqueName(8)) {
        QSqlDatabase database = QSqlDatabase::addDatabase("QMYSQL", name_);
        if (settings.server.startsWith(u'/')) {
            database.setConnectOptions("UNIX_SOCKET=" + settings.server);
        } else {
            const qsizetype colon = settings.server.lastIndexOf(u':');
            database.setHostName(colon < 0 ? settings.server : settings.server.left(colon));
            if (colon >= 0)
                database.setPort(settings.server.mid(colon + 1).toInt());
        }
        database.setDatabaseName(settings.database);
        database.setUserName(settings.user);
        database.setPassword(settings.password);
        if (!database.open())
            error_ = database.lastError().text();
    }
    ~Connection() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }

    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }
    const QString& error() const { return error_; }

    /// The query, its parameters bound in order; throws Error with the server's text when it fails.
    QSqlQuery run(const QString& text, const QVariantList& parameters = {}) const {
        QSqlQuery query(database());
        query.setForwardOnly(true);
        if (!query.prepare(text))
            throw Error("Dotaz do databáze obchodu selhal: " + query.lastError().text());
        for (const QVariant& parameter : parameters)
            query.addBindValue(parameter);
        if (!query.exec())
            throw Error("Dotaz do databáze obchodu selhal: " + query.lastError().text());
        return query;
    }

private:
    QString name_;
    QString error_;
};

/// One order of `doklady` as it was read, for the optimistic update.
struct ShopRow {
    QVariant doklad, prkod, vystdat, doddat, doklno;
};

class DatabaseOrders {
public:
    DatabaseOrders(const Connection& connection, ShopOrder& order, const QString& partnerUnit)
        : connection_(connection), order_(order), partnerUnit_(partnerUnit) {}

    void take(const ShopRow& row) {
        order_.start();
        const QString number = row.doklad.toString().trimmed();
        const QString code = row.prkod.toString().trimmed();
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
        header.set({{sypohb::dokldat, dateOf(row.vystdat)},
                    {sypohb::phdat, dateOf(row.doddat)},
                    {sypohb::doklno, row.doklno.toString().trimmed()}});
        QSqlQuery texts = connection_.run("SELECT popis FROM dpopisy WHERE doklad = ?", {row.doklad});
        if (texts.next())
            header.set(sypohb::popis, texts.value(0).toString());
        order_.addHeader(header);
        QSqlQuery lines = connection_.run("SELECT kod, mnoz FROM polozky WHERE doklad = ?", {row.doklad});
        for (int position = 1; lines.next(); ++position) {
            const QString item = lines.value(0).toString().trimmed();
            std::optional<Record> line = order_.item(header, item, position, header[sypohb::phdat]);
            if (!line) {
                logShopImport("Objednávka " + number + " z databáze obchodu: zboží s kódem " + item +
                              " není v číselníku, položka se vynechává.");
                continue;
            }
            order_.setQuantity(*line, header, numberOf(lines.value(1)));
            order_.addItem(*line);
        }
        if (!order_.import(shopImportLog()))
            return;
        const QSqlQuery taken = connection_.run(
            "UPDATE doklady SET stav = '1' WHERE doklad = ? AND stav = '0' AND prkod <=> ? AND vystdat <=> ? "
            "AND doddat <=> ? AND doklno <=> ?",
            {row.doklad, row.prkod, row.vystdat, row.doddat, row.doklno});
        if (taken.numRowsAffected() != 1)
            logShopImport("Objednávka " + number + " se v obchodě mezitím změnila a zůstává nová.");
    }

private:
    const Connection& connection_;
    ShopOrder& order_;
    QString partnerUnit_;
};

} // namespace

ShopDatabase shopDatabase(const QString& database) {
    return {.server = installationSetting("WEBDBSERVER").trimmed(),
            .user = installationSetting("WEBDBUSER").trimmed(),
            .password = settingSecret("tavelorn.ini", "WEBDBHESLO", EarlierSetting::Sealed),
            .database = database.trimmed().isEmpty() ? QString("marvesta") : database.trimmed()};
}

void AUTOCTIIOKELM(const QString& location, const QString& partnerUnit, const QString& database) {
    const ShopDatabase settings = shopDatabase(database);
    const Connection connection(settings);
    if (!connection.error().isEmpty()) {
        logShopImport("K databázi obchodu " + settings.database +
                      " se nelze připojit: " + connection.error());
        return;
    }
    try {
        ShopOrder order(session().firm(), location);
        DatabaseOrders orders(connection, order, partnerUnit);
        std::vector<ShopRow> rows;
        QSqlQuery waiting = connection.run(
            "SELECT doklad, prkod, vystdat, doddat, doklno FROM doklady WHERE stav = '0' ORDER BY doklad");
        while (waiting.next())
            rows.push_back(
                {waiting.value(0), waiting.value(1), waiting.value(2), waiting.value(3), waiting.value(4)});
        for (const ShopRow& row : rows) {
            try {
                orders.take(row);
            } catch (const Error& error) {
                logShopImport("Objednávku " + row.doklad.toString().trimmed() +
                              " nelze převzít: " + error.message());
            }
        }
    } catch (const Error& error) {
        logShopImport("Objednávky z databáze obchodu nelze převzít: " + error.message());
    }
}

void WEBDBHESLO() {
    const std::optional<QString> password = prompter().askLine(
        {.prompt = "Heslo:", .title = "Heslo k databázi internetového obchodu", .hidden = true});
    if (password)
        storeSettingSecret("tavelorn.ini", "WEBDBHESLO", *password);
}

} // namespace tavelorn
