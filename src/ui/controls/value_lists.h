#pragma once

#include "platform/forms/lists/combo_box.h"

namespace tavelorn {

/// Where an `arraycombo` takes its rows from. As it stands, that is a value list of data/main/sypole/.
struct ListSource {
    /// The rows whose `sqlwhere` begins with this; all when it is empty.
    QString sqlpodm = "ZPZAOK";
    QString dbcesta = "MAIN\\"; ///< empty for the firm's folder
    QString dbname = "SYPOLE00";
    QString dbindex = "POLEKOD";
    bool dbdesc = false;
    QString dbpole = "POPIS,KOD"; ///< the text shown, the value stored, and any others for chosenItem()
    QString sqlwhere = "TYPPOLE";
    QString sqlorder = "KOD"; ///< a field, perhaps followed by DESC
};

/// A drop-down list that shows a description and stores a code. Delete empties it.
///     field<arraycombo>(syjedn::urrez).list("UROVNE")
///     field<arraycombo>(ucmevi::danzp).source({.sqlpodm = "IMDAZP", .sqlorder = "KOD DESC"})
class arraycombo : public Fluent<arraycombo, ComboBox> {
public:
    arraycombo();

    arraycombo& list(const QString& name) { return source({.sqlpodm = name}); }
    arraycombo& source(const ListSource& source);
};

/// A drop-down list of rounding precisions. Its value is a text: ten times the places that ZAOKR takes.
class zaokrcombo : public ComboBox {
public:
    zaokrcombo();

    /// "15" is 1.5, and back.
    static Decimal placesOf(const QString& code);
    static QString codeOf(Decimal places);
};

} // namespace tavelorn
