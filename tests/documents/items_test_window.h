#pragma once

#include "documents/fields/item_entry.h"
#include "platform/forms/forms.h"

namespace tavelorn {

/// A document window that holds nothing but its document.
class TestDocumentWindow : public Window, public DocumentHolder {
public:
    explicit TestDocumentWindow(EditedDocument& document) : document_(document) {}
    EditedDocument& document() override { return document_; }

private:
    Layout layout() override { return Layout(); }
    bool init() override {
        setPublicName(document_.windowName);
        return true;
    }

    EditedDocument& document_;
};

/// An item window that shows the fields it is given over the item `item`: enough to run the item fields as
/// the user does.
class TestItemWindow : public Window, public ItemHolder {
public:
    TestItemWindow(EditedDocument& document, const Record& item, Layout fields)
        : entry_(document, record()), item_(item), fields_(std::move(fields)) {}
    ItemEntry& itemEntry() override { return entry_; }

private:
    Layout layout() override { return fields_; }
    bool init() override {
        record() = item_;
        entry_.refresh = [this] { refresh(); };
        return true;
    }

    ItemEntry entry_;
    Record item_;
    Layout fields_;
};

} // namespace tavelorn
