#pragma once

#include "codelists/details/card_part.h"
#include "platform/forms/forms.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

/// The additional properties that the administrator has defined for a code list, and the values that the
/// edited row has for them. It is all that an editor needs for them:
///
///     Page{"Vlastnosti", make<vlastnosti>("VKCISL", vkcisl::kod)}
class vlastnosti : public Panel, public CardPart {
public:
    /// `cislkod` is the list's stem, perhaps with a qualifier of two characters; it is asked for when the row
    /// has been loaded. `polklic` is the field that holds the row's key.
    vlastnosti(Live<QString> cislkod, Field<QString> polklic);

    /// Reads the definitions and the row's values.
    void nactijine(const Record& card, bool isStored);
    /// Writes the values. None is ever removed; one that was taken back is stored empty.
    void ulozjine(const Record& card);
    /// Takes the values that the row of another key has, in place of this row's; the others stay.
    void copyValuesOf(const QString& key);

private:
    void load(const Record& card, bool isStored) override { nactijine(card, isStored); }
    void save(const Record& card) override { ulozjine(card); }
    bool isUnsaved() const override { return vlhodnoty_ != loaded_; }

    void listProperties();
    /// Its row of SYPROP; null when there are no properties.
    const Record* current() const;
    Cursor allowedValues(const Record& property) const;
    QString valueOf(const Record& property) const;
    QString describedValue(const Record& property) const;
    bool maySet() const;
    void choose(const QString& value);
    QString keyOf(const Record& card) const;

    Live<QString> listCode_;
    Field<QString> polklic_;
    QString cislkod_;
    std::vector<Record> properties_;
    std::map<QString, QString> vlhodnoty_, loaded_; // value codes by property
    ListBox& vlastn_;
};

} // namespace tavelorn
