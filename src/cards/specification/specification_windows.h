#pragma once

#include "ui/windows/mainform.h"

#include <array>
#include <span>

namespace tavelorn {

/// One field of a product specification: its page, its label, the document's text it edits (20 to 37) and,
/// for a list field, the property of the stock items whose values it offers.
struct SpecificationField {
    const char* page;
    const char* label;
    int property;
    const char* list = nullptr;
};

/// The product specification of the document that its window set edits: eighteen texts on pages, each bound
/// to the document's `desc20` to `desc37`, which the document's save stores as its block "V". The window
/// keeps nothing of its own, so every change is the document's at once.
class ProductSpecification : public detform {
public:
    static constexpr int firstText = 20, textCount = 18, textLength = 250;

protected:
    /// An empty caption keeps the class's own; without the right, when one is named, only shown.
    ProductSpecification(const QString& ownCaption, std::span<const SpecificationField> fields,
                         const QString& caption, const QString& right);

private:
    Layout layout() override;
    bool init() override;

    Layout fieldControl(const SpecificationField& field);
    /// The values of the list's property, or none when the stock items have no such property, and the field
    /// then takes any text.
    std::optional<Items> propertyValues(const QString& property) const;
    bool mayEdit();
    QString& value(int property) { return values_[property - firstText]; }

    std::span<const SpecificationField> fields_;
    QString right_;
    std::array<QString, textCount> values_;
};

/// `desckorva`: the product specification of a card ("Specifikace výrobku").
class desckorva : public ProductSpecification {
public:
    /// The caption, the first page (always the first one) and the right that editing needs.
    desckorva(const QString& caption, int start, const QString& right);

protected:
    desckorva(const QString& ownCaption, const QString& caption, const QString& right);
};

/// `descmail`: the same specification of a mailing ("Specifikace mailingu").
class descmail : public desckorva {
public:
    descmail(const QString& caption, int start, const QString& right);
};

/// `descpoly`: the product specification of a print product ("Specifikace výrobku").
class descpoly : public ProductSpecification {
public:
    descpoly(const QString& caption, int start, const QString& right);
};

} // namespace tavelorn
