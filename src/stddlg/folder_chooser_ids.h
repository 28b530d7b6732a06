#pragma once
// Resource and control ids of the folder chooser's two dialogs, shared by
// the .rc file and the code.
#define IDD_FOLDER_CHOOSER 120
#define IDD_NETWORK_PASSWORD 121

#define IDC_FOLDER_ADD 1013
#define IDC_FOLDER_TREE 1014
#define IDC_FOLDER_TITLE 1015
#define IDC_FOLDER_RENAME 1016
#define IDC_FOLDER_DELETE 1017
#define IDC_FOLDER_OK 1018
#define IDC_FOLDER_CANCEL 1019

#define IDC_PASSWORD_RESOURCE 1028
#define IDC_PASSWORD_USER 1029
#define IDC_PASSWORD_PASSWORD 1030
