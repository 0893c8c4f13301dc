#pragma once

#include <QStringList>

namespace tavelorn {

/// The command line, and what the start makes of it. Formulas see the members under their names.
struct StartParameters {
    static StartParameters from(const QStringList& arguments) {
        const QString order = arguments.value(3);
        return {arguments.value(0), arguments.value(1), arguments.value(2), order.isEmpty() ? "FA" : order};
    }

    /// The number of the only firm to work in; 0 when the user may choose.
    int firm() const { return InSpoustenaFirma.toInt(); }

    QString InSpoustenaFirma; ///< a firm's number, or "COMM_SERVER"
    QString InTypSpusteniPrg; ///< the type of the one menu to run alone; for the exchange server a firm
    QString InDefTimeOut;     ///< idle minutes before the logout, in place of the firm's
    /// Order of the firms at the login: by number ("F") or heading ("N"), ascending ("A") or descending
    /// ("D").
    QString yk_typ_login_sort = "FA";
};

} // namespace tavelorn
