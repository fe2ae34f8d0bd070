#pragma once
// The accessibility interfaces of the bar's parts (see OmbrelAccessible.h). Groups, buttons and
// arrows are widgets and get widget interfaces; a header is a part of its group's widget and
// gets an interface of its own, which its group's interface creates and frees.

#include <QAccessibleWidget>
#include <QPointer>

namespace ombrel {

class TOmbrel;
class TOmbrelGroup;
class TOmbrelButton;
class TOmbrelScroll;

class TBarAccessible : public QAccessibleWidget {
public:
    explicit TBarAccessible(TOmbrel* bar);
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    TOmbrel* Bar() const;
};

class THeaderAccessible;

class TGroupAccessible : public QAccessibleWidget {
public:
    explicit TGroupAccessible(TOmbrelGroup* group);
    ~TGroupAccessible() override;
    // The header's interface, registered with Qt on first use.
    THeaderAccessible* Header() const;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    // The header, the buttons in slot order, then the up and the down arrow.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    TOmbrelGroup* Group() const;
    mutable QAccessible::Id FHeaderId = 0;
};

class THeaderAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit THeaderAccessible(TOmbrelGroup* group);
    TOmbrelGroup* Group() const { return FGroup.data(); }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TOmbrelGroup> FGroup;
};

class TButtonAccessible : public QAccessibleWidget {
public:
    explicit TButtonAccessible(TOmbrelButton* button);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    TOmbrelButton* Button() const;
};

class TScrollAccessible : public QAccessibleWidget {
public:
    explicit TScrollAccessible(TOmbrelScroll* arrow);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    TOmbrelScroll* Arrow() const;
};

}  // namespace ombrel
