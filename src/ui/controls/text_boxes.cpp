#include "ui/controls/text_boxes.h"

#include "platform/forms/forms.h"

namespace tavelorn {

maintextb& maintextb::soubor(const QString& stem, const QString& typ) {
    soubor_ = stem;
    typ_ = typ;
    return *this;
}

maintextb& maintextb::boundOfRange(const QString& hook, const QString& fromBox, const QString& toBox,
                                   std::vector<Value> extra) {
    rangeHook_ = hook;
    rangeBoxes_ = {fromBox, toBox};
    rangeExtra_ = std::move(extra);
    return *this;
}

bool maintextb::mayEnter() {
    return WObj({soubor_, name(), typ_});
}

Verdict maintextb::check() {
    std::vector<Control*> boxes{this};
    if (!rangeBoxes_.isEmpty()) {
        if (value().isEmpty())
            return true;
        boxes = {&window().control(rangeBoxes_[0]), &window().control(rangeBoxes_[1])};
    }

    std::vector<Value> values;
    for (const Control* box : boxes)
        values.push_back(box->value());
    values.insert(values.end(), rangeExtra_.begin(), rangeExtra_.end());
    const bool accepted = VObj({soubor_, rangeBoxes_.isEmpty() ? name() : rangeHook_, typ_}, values);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->value() != values[i])
            boxes[i]->setValue(values[i]);
    }
    return accepted;
}

bool brtext::onKey(QKeyCombination key) {
    static const std::pair<QString, QString> buttons[]{
        {"INS", "Command2"}, {"SPACEBAR", "Command3"}, {"DEL", "Command4"}};
    for (const auto& [keyName, buttonName] : buttons) {
        Button* target = isKey(key, keyName) ? window().find<Button>(buttonName) : nullptr;
        if (target && target->isEnabled())
            target->click();
    }
    return TextBox::onKey(key);
}

datspin::datspin() {
    setValue(Date());
    range(0, 999'999'999);
}

} // namespace tavelorn
