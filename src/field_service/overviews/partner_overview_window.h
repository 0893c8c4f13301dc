#pragma once

#include "partners/customer_overview.h"

namespace tavelorn {

/// The service firm's partner overview `obprtnkelm` "Přehled partnerů": the customer overview's searches and
/// pages, with the partner's files and classification, the current classification node with its members,
/// and a search narrowed to customers or suppliers under the right PRTNTYP.
///
/// Deleted partners are never listed, whatever was typed; a search text is matched as it stands, any sign
/// included; a recorded file opens in the program that the desktop gives its kind, never through a command
/// line built from its path.
class obprtnkelm : public obprtnbull {
public:
    obprtnkelm(const QString& name, const QString& unit);

    /// The check boxes "Odběratel" and "Dodavatel": only customers, only suppliers, or both at once.
    bool odberatel = false;
    bool dodavatel = false;

protected:
    Layout layout() override;
    bool init() override;
    Layout partnerButtons() override;
    Layout infoPages() override;
    bool partnerListed(const Record& partner) const override;
    QString folded(const QString& name) const override;
    /// A contact is found by its name folded as the partners' names are.
    bool foldsContactNames() const override { return true; }
    /// A cancelled contact is found by nobody.
    bool contactListed(const Record& contact) const override;
    void restrictLists() override;
    /// The files and the classification are read by queries, which do not follow later writes: a file
    /// recorded or edited in its dialog shows once the window is back in front.
    void whenActivated(bool firstTime) override;

    void addPartner() override;
    /// Into the current node, once: a second time leaves the one assignment there is.
    void classifyPartner() override;

private:
    Layout nodeBox();
    Layout classificationPage();

    void chooseNode();
    /// The path of the current node from the top level down, "Zákazníci->Praha".
    QString nodePath() const;
    void listMembers();

    void classifyContact();
    void addFile();
    void assignToChosen();
    void assignToCurrent();
    void assign(const QString& node);
    void cancelAssignment();

    Cursor trid_;
    Cursor trde_;
    QString nodeText_;
    std::optional<Cursor> assignments_;
    std::optional<Cursor> members_;
    maingrid* memberGrid_ = nullptr;
};

/// Opens the partner overview, or brings it forward.
void GENPREHLPRTN();

} // namespace tavelorn
