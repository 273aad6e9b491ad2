#pragma once
// The level controller of "GamePlayMain": lays out the stored level, runs the
// countdown, ends the level (win, fail) and answers every in-level button
// (context actions, task panel, in-level wardrobe, pause, skip, extra time).
// Other gameplay and world components reach it through `instance` and use
// the scene objects it holds.
//
// Set-up runs in two phases: awake (instance, level index, player look-ups)
// and start, when every component of the scene has had its awake.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Animator;
class Camera;
class Conditioner;
class Rigidbody;
class Text;
class TimelineController;
enum class Cutscene : std::int32_t;

class GameManager : public Component {
public:
    static Ref<GameManager> instance;

    // --- Level state. ---
    int currentLevel = 0;
    float Timer = 0.0f;
    bool Gameover = true;        // the time-out is armed
    bool TimeCounter = true;     // the countdown runs
    bool extralivecheck = false; // the extra-time offer was made
    bool taskInfoUp = true;
    Ref<GameObject> col;         // zone object of the last action or door press
    int stuff_Index = 0;
    std::string stuff_name;
    int wrongId = 0;
    bool HornON = false;
    std::string t1, t2;          // last task text and objective text shown
    Ref<Animator> PlayerAnim;
    Ref<Conditioner> Pl_Conditioner;

    // --- Scene references. ---
    Ref<GameObject> Player;
    Ref<GameObject> car1, car2;
    Ref<GameObject> carPosOnce, CarPosHomeReturn, carPosFromMarket, carPosToClues, carPosFromClues;
    Ref<GameObject> carCam1, carCam2;
    Ref<GameObject> playerCam;   // child 0's child 0 carries the camera
    Ref<GameObject> levels;      // child i: level index i (0 player start, 1 car 1 start)
    Ref<GameObject> TimeLtlineController;
    Ref<Text> MissionBrief;      // its parent is the task panel (Animator bool "up")
    Ref<Text> StartObjective;
    Ref<GameObject> MainObjectivePanel;
    Ref<Text> timertxt;
    std::vector<std::string> TaskInfo, ObjectiveTasks;  // terms, one per level
    std::vector<float> times;                           // seconds, one per level
    Ref<GameObject> Env;
    Ref<GameObject> winterStuff, winterGround, summerGround;
    Ref<GameObject> christmassTask;
    std::vector<Ref<GameObject>> santaHats;
    Ref<GameObject> hudNavSys;   // carries the HudNavigationSystem
    std::vector<Ref<Text>> playerDialougesTexts;        // 12 lines
    Ref<GameObject> Fade;
    Ref<Camera> MainCamera;
    Ref<GameObject> Indicator;   // carries the off-screen indicator
    int wayPointCount = 0;
    int MaxWayPoints = 0;
    Ref<GameObject> GameWinPanel, GameFailedPanel, PausePanel, SkipPanel, ExtraTimePanel, loading;
    Ref<GameObject> Actionbtn, doorBtn, CarExitBtn, runBtn, GamePlayControls, car_controls, IdChoosePanel;
    Ref<GameObject> CustomizationPanel, NotEnoughCashPanel;
    std::vector<int> ShirtsPrices, PentsPrices, TiePrices, ShoesPrices, HatsPrices;

    void awake() override;
    void start() override;
    void update() override;

    // --- Countdown and fade. ---
    void Timer_Stop();
    void Timer_Start();
    void FadeActiveFalse();

    // --- Level outcome and in-level menus. ---
    void LevelCompletefunction();
    void LevelCompleteStuff();
    void LevelUpAfterTime();
    void GameOver();
    void LevelFailedAfterTime();
    void Next();
    void Restart();
    void Menu();
    void Pause();
    void Resume();
    void TimeResume();
    void SkipOpen();
    void SkipYes();
    void ExtraTimeFunction();
    void ExtraTimeYes();
    void ExtraTimeNo();
    void FreeCash_Fun();
    void RateUs();
    Routine Loading(std::string levelName);

    // --- Context actions. ---
    void ActionBtn_Fun();
    void Door_Fun();
    void ExitCarBtnFun(int car);
    void HornBtn_Fun();
    void CheckId(int card);
    void TrueId();
    void ChoosePanelSliderFalse();
    void TaskInfoUpDown();
    void TaskAutoDown();
    void TaskDownInInvoke();
    void SetPlayer_Pos_Rot(Ref<GameObject> node);
    void Player_Cnt_ActiveFalse(bool a);
    void Player_Run(bool run);

    // --- In-level wardrobe. ---
    void Stuff_Fun(int a, std::string obj);
    void Select_Stuff();
    void Buy_Stuff();
    void CustomizeBackFunc();

    // Starts a cutscene through the scene's TimelineController.
    void playCutscene(Cutscene cutscene);
    // Raises the task panel (7 s auto-lower) and shows a translated task text.
    void raiseTaskPanel();
    void showTaskText(const std::string& term);
    // Moves the navigation system to `node`, seen through `camera`.
    void attachNavigation(GameObject& node, Camera* camera);
    // Set-up stopped on a level without scene data (logged once).
    bool setUpFailed() const { return setUpFailed_; }
    // The node of the level being played, and the task panel (MissionBrief's parent).
    GameObject* levelNode() const;
    GameObject* taskPanel() const;

private:
    bool levelDataPresent() const;
    void applyLevel();
    void applySeason();
    void showTimer();
    Camera* playerCamera() const;
    const std::vector<int>* pricesOf(const std::string& category) const;

    Ref<Rigidbody> playerBody_;
    bool setUpFailed_ = false;
};

}  // namespace pd
