#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

// Colour chooser button of the maker's widget library (KRQtCustomWidgetPluginU).
//
// Shows its colour as a swatch; a click (or Space/Return while focused) opens a colour dialog.
// ColorChanged is emitted whenever the colour actually changes: by the user, by SetColor, by Undo
// and by Redo; never when set to the colour it already has.
//
// History: every change is recorded, so Undo goes back to the previous colour and Redo forward
// again; a new change after an Undo drops the redo steps. A new button shows white until it is
// given a colour: a first SetColor replaces that white, so Undo goes back as far as the colour set,
// never to the white. Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) while the button has focus run Undo and
// Redo.
//
// The dialog offers no alpha channel: a chosen colour keeps the button's alpha. The tooltip shows
// the colour as #rrggbb below the tooltip text given to the button. Assistive technology sees a
// push button (Press opens the dialog) whose description starts with the colour.
//
// The four functions given to SetUndoRedoFunctions are called as follows (an empty one is skipped):
//   first  — by Undo, before it changes the colour;
//   second — by Redo, before it changes the colour;
//   third  — by Undo and by Redo, after the colour has changed and ColorChanged was emitted;
//   fourth — when history is dropped: a new change after an Undo discards the redo steps, or ClearHistory.
// Undo and Redo with nothing to undo or redo do nothing and call none of them.
class QColorButton : public QWidget {
    Q_OBJECT
public:
    explicit QColorButton(QWidget* parent = nullptr);
    ~QColorButton() override;

    QColor GetColor() const;
    void SetColor(const QColor& colour);

    void SetUndoRedoFunctions(std::function<void()> first, std::function<void()> second, std::function<void()> third,
                              std::function<void()> fourth);

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    void ClearHistory();

    // Opens the colour dialog; an accepted new colour counts as the user's choice.
    void ChooseColor();
    // The user's choice without the dialog (what an accepted dialog does).
    void ApplyUserColor(const QColor& colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ColorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
