#pragma once

#include "documents/framework/basemodul.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

class maingrid;

/// The reservation levels of a saved document's requests, changed without opening the document
/// (`skreze`, "Změna úrovně rezervace dokladu"). It holds the document's edit lock from opening to closing,
/// edits the working copies of its items and serial numbers, and stores the items as the document's save
/// would. Its public name is "reze" and the document number.
///
///     showNamedWindow("reze" + number.text(), "skreze", {module, unit, 0, number, publicName()});
class skreze : public basemodul, public DocumentHolder {
public:
    skreze(const QString& name, const QString& module, const QString& unit, const Value& alias,
           const Value& doklad, const QString& zaklad);

    EditedDocument& document() override { return *document_; }
    /// The document number (`aktdokl`); empty when the window could not take the document.
    const DocumentNumber& aktdokl() const { return aktdokl_; }

    /// "Opravit": the levels of the current item (`selpol`).
    virtual void selpol();
    /// "Povolit" or "Odpovolit": permits the current item as far as stock allows, or takes the permit back.
    virtual void povol();
    /// "Zvýšit vše", "Snížit vše": one level for all items (`selall`, `selno`).
    void selall() { allItems(true); }
    void selno() { allItems(false); }
    /// "Ulož": the checks, then the items are stored and the window closes. A refusal or a failure keeps it.
    void uloz();
    /// Whether the user is closing the window, so that the level fields skip their checks (`konecclick`).
    bool konecclick();

protected:
    /// What the window shows of the document above its items.
    virtual Layout headerFields();
    /// How the item list looks beyond its view.
    virtual void shapeItems(maingrid& /*items*/) {}
    /// "Zvýšit vše", "Snížit vše".
    virtual void allItems(bool raise);
    /// Whether there is a current item; none is told to the user (SYMODS 7).
    bool hasCurrentItem();
    /// The save found the serial numbers wanting, by the check's number: the numbers of the current item
    /// are opened for the user to give, or the number is told where the window offers no such way.
    virtual void serialsWanting(int refusal);

private:
    Layout layout() override;
    QString captionText() const override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    void whenDeactivated() override;
    void destrmodul() override;
    bool canClose() override;

    bool takeDocument();
    bool store();
    void takeNumberFrom(const QString& reply);
    void refreshOpener();

    std::unique_ptr<EditedDocument> document_;
    DocumentNumber aktdokl_;
    DocumentNumber lockedNumber_;
    QString zaklad_;
    bool locked_ = false;
    bool saved_ = false;
    int helpTopic_ = 0;
};

} // namespace tavelorn
