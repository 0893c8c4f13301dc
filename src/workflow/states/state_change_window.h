#pragma once

#include "documents/framework/basemodul.h"

namespace tavelorn {

/// The change of one document's state (`zmenstav`, "Změna stavu dokladu"): its current state, the state
/// proposed to follow it, which the user may change, and the performer. It holds the document's edit lock
/// for as long as it is open; its public name is "stav" and the document number.
class zmenstav : public basemodul {
public:
    zmenstav(const QString& name, const QString& module, const QString& unit, const Value& alias,
             const Value& doklad, const Value& opener);

    /// The document (`aktdokl`); emptied when the window gives up, so that its closing frees no lock.
    DocumentNumber aktdokl;
    /// The public name of the window that opened it (`zaklad`).
    QString zaklad;
    QString pstav, pnazev, nstav, nnazev, provedl;

    /// "Změna stavu": runs the change and closes the window.
    void uloz();

private:
    Layout layout() override;
    bool initmodul() override;
    void destrmodul() override;
    QString captionText() const override;

    /// The state that the change proposes; false when the document may not be changed.
    bool propose(Cursor& header);
    QString descriptionOf(const QString& state) const;
    bool mayReopen() const;

    QString helpTopic_;
};

/// Opens the state change of a document of the current firm, or brings forward the one that is open.
void openStateChange(const DocumentNumber& document, const QString& opener);

} // namespace tavelorn
