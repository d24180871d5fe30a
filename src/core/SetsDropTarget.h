#pragma once

#include <QObject>

namespace tessaro {

class App;
class SetsList;

// Lets clip lines dragged out of the clip list be dropped on a set of the sets list: with Ctrl
// held they are duplicated there, otherwise moved.
class SetsDropTarget : public QObject {
    Q_OBJECT
  public:
    SetsDropTarget(App& app, SetsList& sets);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    App& app_;
    SetsList& sets_;
    QObject* viewport_;
};

}  // namespace tessaro
