#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <string>

namespace tessaro {

// A push button that shows one picture: a caption the program drew itself (DrawButtonCaption),
// or a picture from the resources. It is never disabled; a button that cannot act is drawn grey.
class PictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit PictureButton(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // What DrawButtonCaption drew last.
    const std::string& Caption() const { return caption_; }
    const QColor& CaptionColour() const { return fore_; }
    const QColor& BackColour() const { return back_; }
    const QFont& CaptionFont() const { return font_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    friend void DrawButtonCaption(PictureButton& button, const std::string& caption,
                                  const QColor& fore, const QColor& back, const QFont& font);
    QImage picture_;
    std::string caption_;
    QColor fore_;
    QColor back_;
    QFont font_;
};

// Draws the caption onto the button's picture: the picture gets the button's size the first time,
// is filled with `back`, and shows the part of the caption before the first "|", centred, in
// `fore`.
void DrawButtonCaption(PictureButton& button, const std::string& caption, const QColor& fore,
                       const QColor& back, const QFont& font);

}  // namespace tessaro
