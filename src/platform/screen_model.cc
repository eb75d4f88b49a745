#include "platform/screen_model.h"
// TODO(platform): stub.
struct ScreenModel::State { ScreenCell blank; };
ScreenModel::ScreenModel() : state_(std::make_shared<State>()) {}
void ScreenModel::ClearScreen() {}
void ScreenModel::ClearWindow() {}
void ScreenModel::SetTextColor(int) {}
int ScreenModel::TextColor() const { return kLightGrey; }
void ScreenModel::SetNormalColors() {}
void ScreenModel::SetWindow(int, int, int, int) {}
void ScreenModel::GotoXY(int, int) {}
int ScreenModel::WhereX() const { return 1; }
int ScreenModel::WhereY() const { return 1; }
void ScreenModel::Write(const std::string&) {}
void ScreenModel::NewLine() {}
void ScreenModel::DeleteLine() {}
int ScreenModel::ReadKey() { return 13; }
bool ScreenModel::KeyPressed() { return true; }
std::string ScreenModel::ReadLine() { return ""; }
void ScreenModel::Pause(int) {}
const ScreenCell& ScreenModel::Cell(int, int) const { return state_->blank; }
std::string ScreenModel::RowText(int) const { return ""; }
int ScreenModel::CursorScreenColumn() const { return 1; }
int ScreenModel::CursorScreenRow() const { return 1; }
void ScreenModel::PushKeys(const std::string&) {}
void ScreenModel::PushKey(int) {}
void ScreenModel::PushExtendedKey(int) {}
bool ScreenModel::HasQueuedKeys() const { return false; }
void ScreenModel::SetKeySource(std::function<void(ScreenModel&)>) {}
void ScreenModel::SetPauseHandler(std::function<void(int)>) {}
std::vector<int> ScreenModel::TakeChangedRows() { return {}; }
