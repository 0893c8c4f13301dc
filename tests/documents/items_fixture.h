#pragma once

#include "documents/fields/edited_item.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/forms/forms.h"
#include "support/books_test.h"

namespace tavelorn {

/// A document window that holds nothing but its document.
class TestDocumentWindow : public Window, public DocumentHolder {
public:
    explicit TestDocumentWindow(EditedDocument& document, Layout fields = Layout())
        : document_(document), fields_(std::move(fields)) {}
    EditedDocument& document() override { return document_; }

private:
    Layout layout() override { return fields_; }
    bool init() override {
        setPublicName(document_.windowName);
        return true;
    }

    EditedDocument& document_;
    Layout fields_;
};

/// An item window that shows the fields it is given over the item `item`: enough to run the item fields as
/// the user does.
class TestItemWindow : public Window, public ItemHolder {
public:
    TestItemWindow(EditedDocument& document, const Record& item, Layout fields)
        : entry_(document, record()), item_(item), fields_(std::move(fields)) {}
    EditedItem& itemEntry() override { return entry_; }

private:
    Layout layout() override { return fields_; }
    bool init() override {
        record() = item_;
        entry_.refresh = [this] { refresh(); };
        return true;
    }

    EditedItem entry_;
    Record item_;
    Layout fields_;
};

/// An issued invoice being written, and a new goods item of it.
class ItemFields : public BooksTest {
protected:
    ItemFields() {
        invoice.windowName = "FV0100000000";
        invoice.newCopies();
        invoice.header().set({{sypohb::prno, invoice.unit().partnerUnit()},
                              {sypohb::prkod, "ALFA"},
                              {sypohb::mena, invoice.unit().homeCurrency()},
                              {sypohb::kurzmn, 1},
                              {sypohb::vystdat, session().gdatum},
                              {sypohb::phdat, session().gdatum}});
        line = newItem("SK");
    }
    ~ItemFields() override {
        if (documentWindow)
            documentWindow->close();
    }

    Record newItem(const QString& type) {
        Record item = invoice.items().newRecord();
        item.set({{skuchb::cislouc, invoice.nextItemKey()},
                  {skuchb::typ, type},
                  {skuchb::lokace, "01"},
                  {skuchb::skstr, false},
                  {skuchb::ucstr, false}});
        return item;
    }

    /// The item window of the invoice, with these fields.
    std::shared_ptr<TestItemWindow> itemWindow(Layout fields) {
        documentWindow = Window::create<TestDocumentWindow>(invoice);
        return documentWindow->createDetail<TestItemWindow>("polobj", invoice, line, std::move(fields));
    }

    void allow(const QString& right) const { firm.set(right, true, {"SK"}); }
    QString lastNotice() const { return user.notices().isEmpty() ? QString() : user.notices().last(); }

    EditedDocument invoice{books.unit("FV")};
    Record line;
    EditedItem entry{invoice, line};
    std::shared_ptr<TestDocumentWindow> documentWindow;
};

} // namespace tavelorn
