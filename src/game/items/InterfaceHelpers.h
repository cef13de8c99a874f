// What the game's screens, dialogs and kitchen share: the game's kinds of buttons, texts of
// money, times, ranks, diners and medals, the diner background pictures, sounds, questions
// about the level being played, and text drawn in boxes or aligned to a point.
#pragma once

#include <string>

namespace Tolo {

class Board;
class ButtonListener;
class ButtonWidget;
class DialogButton;
class Font;
class Graphics;
class Image;
class SimpleLabelButton;
class TutorialMgr2;

// The diner background; owned.
extern Image* gDinerImage;
extern Image* gCounterImage;
extern Image* gCloudImage1;
extern Image* gCloudImage2;
// What of the room's top rows stands in front of its sky (the sign, the wall), drawn over the
// drifting clouds so that they show only where the sky does; owned, null when the room has none.
extern Image* gDinerFrontImage;
// Debug switches: read the old pictures, reload even when the same file is loaded.
extern bool gTryOldDinerImages;
extern bool gForceLoadDinerImage;
// Set by the application from its properties.
extern bool gCheatAllowed;
// The game runs translated: texts replace pictures that carry words.
extern bool gLocalize;

// ---- Buttons: each a new widget for the caller to add ----

// Cels 0-2 of the image are the normal, hover and pressed looks, cel 3 (when there is one)
// the disabled look.
DialogButton* CreateDialogButton(int id, ButtonListener* listener, Image* image);
DialogButton* CreateOvalButton(int id, ButtonListener* listener, const std::string& label);
// Without a normal cel the button shows only its hover and pressed looks over what lies below.
DialogButton* CreateOverlayButton(int id, ButtonListener* listener, Image* image, int x, int y, bool hasNormal);
DialogButton* CreateSmallMenuButton(int id, ButtonListener* listener);
DialogButton* CreateTinyMenuButton(int id, ButtonListener* listener);
DialogButton* CreateArrowButton(int id, ButtonListener* listener, bool left);
DialogButton* CreateBlankButton(const std::string& label, int id, ButtonListener* listener, Image* image, Font* font);
SimpleLabelButton* CreateLabelButton(Font* font, int id, ButtonListener* listener, const std::string& label,
                                     int extraWidth);
SimpleLabelButton* CreateSmallLabelButton(Font* font, int id, ButtonListener* listener, const std::string& label,
                                          int extraWidth, int alpha);
// Recolours a button made by CreateLabelButton in red; any other button is left alone.
void SetupRedLabelButton(ButtonWidget* button);

// ---- Texts ----

// Thousands separated; localised through the string table's money patterns.
std::string GetMoneyString(int amount, bool localised);
// Puts value in place of the pattern's first "%s" and turns "%%" into "%"; any other "%"
// stays as it is, so a translated pattern cannot ask for arguments that are not there.
std::string FillMoneyPattern(const std::string& pattern, const std::string& value);
// Ticks are hundredths of a second: "0:59", "1:00", "1:00:00".
std::string GetTimeString(int ticks);
std::string GetTimeOfDayString(int t);
std::string GetDinerName(int diner);
std::string GetMedalName(int medal);
// The average stars of served customers; only a perfect record shows 5.
float CalcServiceRating(int stars, int count);
// The rank title of a score in list 0 (normal) or another (expert); any pointer may be null.
std::string GetFrittoRankEx(int list, int score, int* nextScore, std::string* previousTitle, int* previousScore,
                            int* rankScore);

// ---- Diner images ----

// Loads "images/diners/<name>" into the slot unless that file is there already. An empty
// name, or one that leads out of the folder, leaves the slot empty.
void GetDinerImage(Image*& slot, const std::string& name);
// The front layer's file beside a room picture: "room_stage3.png" gives "room_stage3_front.png".
std::string DinerFrontImageName(const std::string& roomImage);
// The room drawn with the shelves of one kitchen only: "room_stage1.png" played with
// "Layout_Stage1_Lunch.xml" gives "room_stage1.Layout_Stage1_Lunch.png".
std::string DinerKitchenImageName(const std::string& roomImage, const std::string& layoutFile);
// The room as the level's intro and results show it at a time of day (0 breakfast, 1 lunch,
// 2 dinner): "room_stage2.png" at lunch gives "room_stage2_intro2.png".
std::string DinerIntroImageName(const std::string& roomImage, int timeOfDay);
// The customer panel's backdrop of that diner at that time of day: "room_stage2_portrait2.png".
std::string DinerPortraitImageName(const std::string& roomImage, int timeOfDay);
void DeleteDinerImages();

// ---- Sound ----

void PlaySound(int soundId);
// Nothing plays when no channel is free.
void PlaySoundPitch(int soundId, double semitones);

// ---- The level being played ----

// The application's current board; null while no level is shown.
Board* GetCurBoard();
// The game mode (0 Adventure, 1 Challenge, 2 Relax, 3 Test); Adventure without a board.
int GetCurGameMode();
bool IsRelaxMoneyPowerup(int powerup);
bool IsRelaxMoneyPowerupInMode(int powerup, int gameMode);
// The blink phase of newly unlocked machines during a level's first 150 ticks.
bool CheckNewMachineBlink();
bool CheckNewMachineBlinkAt(int levelTime);
bool CheatEnabled();
bool BoardIsPaused();
bool BoardIsPausedAndPlaying();
TutorialMgr2* GetTutorialMgr2();
bool IsTutorialActive();

// ---- Text drawing in g's font ----

void DrawCenteredString(Graphics* g, const std::string& text, int x, int y);
void DrawStringRight(Graphics* g, const std::string& text, int x, int y);
// A word-wrapped text in a box; the box is always drawn. Returns the height used.
int DrawInfoText(Graphics* g, const std::string& text, int x, int y, int width, int height, int justification,
                 bool small);

} // namespace Tolo
