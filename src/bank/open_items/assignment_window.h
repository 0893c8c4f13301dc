#pragma once

#include "documents/framework/basemodul.h"

namespace tavelorn {

/// The assignment of posting lines to an open-item matching document (`ucprir01`, "Přiřazení dokladu"): the
/// lines of the document's account assigned to it, those assigned to no document, and the two moves between
/// them. Its public name is "pr" and the document number. The moves need the unit's right EDIT.
class ucprir01 : public basemodul {
public:
    ucprir01(const QString& name, const QString& module, const QString& unit, const Value& alias,
             const Value& doklad, bool readOnly);

    /// Rebuilds both lists, standing on `pririd` and `volneid` where they are set.
    void nastavsql();
    /// "<": assigns the current line of the free list to the document.
    void priradit();
    /// ">": releases the current line of the assigned list.
    void zrusit();

    /// The document number (`aktdokl`).
    DocumentNumber aktdokl;
    /// The read-only flag of the caller, which the window keeps (`jencist`).
    bool jencist = false;
    /// The header row as it was when the window opened.
    Record pohbdata;
    /// The IDENT to stand on in the assigned and in the free list after a rebuild; empty for none.
    QString pririd, volneid;

private:
    Layout layout() override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    void whenDeactivated() override;
    QString captionText() const override;

    /// The line of the list on which it stands moves to `to`; the list then stands on the row after it.
    void move(std::optional<Cursor>& list, QString& standOn, const DocumentNumber& to, int emptyMessage);
    Cursor linesOf(const DocumentNumber& openItem) const;
    /// The header as it is now in the table, whose sums the rules keep.
    Record currentHeader() const;

    std::optional<Cursor> assigned_, free_;
    QString caption_;
};

/// Opens the assignment window of a matching document, or brings forward the one that is open.
void openAssignment(const DocumentNumber& document);

} // namespace tavelorn
