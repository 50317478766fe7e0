#pragma once

#include <QList>
#include <QWidget>

#include <memory>

// A double spin box with a drop-down of preset values (KRQtCustomWidgetPluginU).
// ValueChanged is emitted whenever the value changes: typed, stepped, picked from the presets or set.
class QComboDoubleSpinBox : public QWidget {
    Q_OBJECT
public:
    explicit QComboDoubleSpinBox(QWidget* parent = nullptr);
    ~QComboDoubleSpinBox() override;

    double Value() const;
    void SetValue(double value);

    void SetRange(double minimum, double maximum);
    double Minimum() const;
    double Maximum() const;
    void SetDecimals(int decimals);
    int Decimals() const;
    void SetSingleStep(double step);
    void SetPresetValues(const QList<double>& values);
    QList<double> PresetValues() const;

signals:
    void ValueChanged(double value);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
