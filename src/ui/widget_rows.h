#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace volarium {

/// A label whose text is centred in its width.
QLabel* centredLabel(const QString& text);

/// A row with `widgets` spread evenly across it, equal space before, between and after them.
QHBoxLayout* spacedRow(std::initializer_list<QWidget*> widgets);

}  // namespace volarium
