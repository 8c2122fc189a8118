#pragma once
// Every id of the program, shared by quorvane.rc and the code.

// Resources
#define IDR_MAINMENU 103
#define IDR_ACCELERATORS 104
#define IDI_APPICON 109

// Child windows of the main window
#define ID_INPUT_FIELD 0
#define CMD_GENERATE 1  // the Generate button; also Enter, the dialog layer's IDOK
#define ID_OUTPUT_PANE 2

// Menu commands
#define CMD_SAVE_OUTPUT 40001
#define CMD_EXIT 40003
#define CMD_ABOUT 40004
#define CMD_LOGIC_OPERATORS 40005
