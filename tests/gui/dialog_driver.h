// Driving a dialog as a user would: find its controls, type into its edits, press its buttons
// and keys.

#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace volarium::test {

/// The child `name` of `parent`; a test failure when there is none.
template <typename T>
T* child(const QWidget& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}
template <typename T>
T* child(const QWidget* parent, const QString& name) {
    return child<T>(*parent, name);
}

/// The push button showing `text`; a test failure when there is none.
inline QPushButton* buttonOf(const QWidget& dialog, const QString& text) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == text) {
            return b;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

/// Clicks the push button showing `text`.
inline void click(const QWidget& dialog, const QString& text) {
    if (QPushButton* b = buttonOf(dialog, text)) {
        QTest::mouseClick(b, Qt::LeftButton);
    }
}
inline void click(const QWidget* dialog, const QString& text) {
    click(*dialog, text);
}

/// Replaces an edit's text the way a user does: select all, delete, type.
inline void retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    ASSERT_EQ(edit->text(), text);
}

/// A key where the user's key would go: to the widget with the focus.
inline void keyTo(QWidget& dialog, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, k, m);
    QApplication::processEvents();
}

}  // namespace volarium::test
