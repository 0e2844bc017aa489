// The "start on idle" row's widgets and what they show.
#include "platform/qt/IdleRow.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

#include "platform/qtbase/Utf.h"
#include "text/UiText.h"

namespace sq::qt {
namespace {

// The form's margin and the table's gaps between a caption and its control.
constexpr int kMargin = 8;
constexpr int kGap = 4;
constexpr int kSpinWidth = 57;
constexpr int kSpinHeight = 21;
constexpr int kNoteGap = 4;

}  // namespace

IdleRow::IdleRow(QWidget* form, QStyle* style, Language language)
    : QObject(form),
      language_(language),
      box_(new QCheckBox(FromUtf8(Text(TextId::IdleStartBox, language)), form)),
      minutes_(new QSpinBox(form)),
      minutesLabel_(new QLabel(FromUtf8(Text(TextId::IdleMinutesLabel, language)), form)),
      note_(new QLabel(form)) {
  minutes_->setRange(kIdleMinutesLow, kIdleMinutesHigh);
  minutes_->setValue(kIdleMinutesDefault);
  minutes_->setAlignment(Qt::AlignRight);
  // A screen reader reads the sentence the three widgets make, not its pieces.
  box_->setAccessibleName(FromUtf8(Text(TextId::IdleStartName, language)));
  minutes_->setAccessibleName(FromUtf8(Text(TextId::IdleMinutesName, language)));
  minutesLabel_->setBuddy(minutes_);
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  note_->hide();
  for (QWidget* w : {static_cast<QWidget*>(box_), static_cast<QWidget*>(minutes_),
                     static_cast<QWidget*>(minutesLabel_), static_cast<QWidget*>(note_)}) {
    w->setStyle(style);
    for (QWidget* inner : w->findChildren<QWidget*>()) inner->setStyle(style);
  }
  connect(box_, &QCheckBox::toggled, this, &IdleRow::UpdateNote);
  connect(minutes_, &QSpinBox::valueChanged, this, &IdleRow::UpdateNote);
}

int IdleRow::NeededWidth() const {
  return kMargin + box_->sizeHint().width() + kGap + kSpinWidth + kGap + minutesLabel_->sizeHint().width() + kMargin;
}

int IdleRow::Place(int top, int width) {
  const int boxHeight = box_->sizeHint().height();
  box_->setGeometry(kMargin, top + (kSpinHeight - boxHeight) / 2, box_->sizeHint().width(), boxHeight);
  minutes_->setGeometry(box_->geometry().right() + 1 + kGap, top, kSpinWidth, kSpinHeight);
  const QSize label = minutesLabel_->sizeHint();
  minutesLabel_->setGeometry(minutes_->geometry().right() + 1 + kGap, top + (kSpinHeight - label.height()) / 2,
                             label.width(), label.height());
  int bottom = top + kSpinHeight;
  if (!note_->isHidden()) {
    // Under the check box's caption, as wide as the form allows.
    const int left = kMargin + box_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box_) +
                     box_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box_);
    const int noteWidth = std::max(width - left - kMargin, 1);
    note_->setGeometry(left, bottom + kNoteGap, noteWidth, note_->heightForWidth(noteWidth));
    bottom = note_->geometry().bottom() + 1;
  }
  return bottom + kMargin;
}

void IdleRow::Show(const std::optional<IdleStart>& current, const std::optional<std::string>& problem,
                   const IdleSurroundings& surroundings) {
  current_ = current;
  problem_ = problem;
  surroundings_ = surroundings;
  const IdleStart shown = current.value_or(IdleStart{});
  minutes_->setValue(shown.minutes);
  box_->setChecked(shown.on);
  // Another daemon runs the screen savers: no second start is offered, but one that
  // is on can still be turned off.
  const bool usable = current && (surroundings.other == OtherSaver::None || current->on);
  box_->setEnabled(usable);
  minutes_->setEnabled(usable);
  minutesLabel_->setEnabled(usable);
  UpdateNote();
}

IdleStart IdleRow::Chosen() const { return IdleStart{box_->isChecked(), minutes_->value()}; }

void IdleRow::UpdateNote() {
  QString text;
  if (problem_) {
    text = QString::fromStdString(*problem_);
  } else if (current_) {
    const IdleStart chosen = Chosen();
    // The desktop's own times matter only to a watcher that is on.
    const std::span<const DesktopTimeout> timeouts =
        chosen.on ? std::span<const DesktopTimeout>(surroundings_.timeouts) : std::span<const DesktopTimeout>();
    if (const std::optional<IdleNote> note =
            IdleNoteFor(surroundings_.other, timeouts, chosen.minutes, current_->on, language_)) {
      text = FromUtf8(FormatText(note->text, language_, note->subject));
    }
  }
  if (text == note_->text() && note_->isHidden() == text.isEmpty()) return;
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
  emit NoteChanged();
}

}  // namespace sq::qt
