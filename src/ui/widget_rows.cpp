/*
 * Builds layout pieces without a parent: n widgets in a row get n + 1 equal stretches, so an empty
 * list gives one.
 */
#include "ui/widget_rows.h"

#include <QHBoxLayout>
#include <QLabel>

namespace volarium {

QLabel* centredLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QHBoxLayout* spacedRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* w : widgets) {
        row->addWidget(w);
        row->addStretch();
    }
    return row;
}

}  // namespace volarium
