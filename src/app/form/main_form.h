// The main window without its widgets: the handlers of its controls, its form state and
// its run frame. A window binding builds the widgets, implements FormControls over them and
// calls these handlers from their events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/form/form_controls.h"
#include "app/form/form_frame.h"
#include "app/modes.h"
#include "run/real_file_system.h"

namespace sorubex {

class MainForm {
 public:
  // The load of the window: mode 1, the program folder, the controls in their idle state.
  // `controls` must outlive the form.
  MainForm(FormControls& controls, std::filesystem::path program_folder,
           const Clock& clock = SystemClock());

  // The option button of a mode clicked. A mode that reads a fixed file of the program folder
  // (mode 4's MY_DICs.csv) shows its full path in the input file box, read-only; choosing
  // another mode gives the box back the text it held before.
  void OnModeOption(Mode mode);
  void OnAllItemsClicked();           // すべての項目にする
  void OnCountClicked(bool checked);  // 処理中のレコード数をカウントする, with its new state
  // Every change of the input file box's text, typed or set: the next run takes what it shows.
  // While the box shows a mode's fixed file, it keeps the text it will give back instead.
  void OnInputFileEdited(std::u16string_view text);
  void OnBrowse();  // 参照...
  void OnRun();     // 実行
  // The ﾌｧｲﾙ menu's item of a conversion without an option button (辞書ビューア用に変換, the
  // books): its dictionaries chosen in the file dialog, which opens in the program folder, then
  // the run; nothing when the dialog is closed without a choice.
  void OnMenuConversion(Mode mode);
  void OnCancel();  // 中断
  void OnAbout();   // ﾊﾞｰｼﾞｮﾝ情報(&A)
  // 終了, 終了(&X) or the close box: true when the window may go now. During a run the run ends
  // first, through its cancel end, and the form closes the window then.
  bool QueryClose();

  FormFrame& frame() { return frame_; }
  FormState& state() { return frame_.State(); }
  bool in_run() const { return in_run_; }

 private:
  void ShowInputFile(std::u16string_view text);
  void ShowFixedInput(bool shown);
  void Run(Conversion convert);

  FormControls& controls_;
  FormFrame frame_;
  RealFileSystem files_;             // runs read and write the disk
  std::u16string dialog_file_name_;  // what the file dialog last reported; kept when cancelled
  bool in_run_ = false;
  bool quit_after_run_ = false;
  bool fixed_input_shown_ = false;  // the box shows MY_DICs.csv, not the user's text
};

// The file a mode reads from the program folder whatever the box says (mode 4's MY_DICs.csv),
// or nothing for a mode that reads the box.
std::optional<std::filesystem::path> FixedInputOf(Mode mode,
                                                  const std::filesystem::path& program_folder);

}  // namespace sorubex
