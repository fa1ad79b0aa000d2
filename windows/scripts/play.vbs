' SPDX-License-Identifier: MIT
' Kestrance.GamePlay as a script host drives it: the errors of calls made before InitializeGame,
' a deal, gestures with the script's own variables (passed by reference, of whatever type the
' script gave them), Shuffle 53, and the two messages.
'
' The script host's exit code says nothing of a failing script, so this counts its own checks,
' prints "N passed, N failed" and quits with the number of failures.
'   cscript //nologo play.vbs [gap]
' gap: the space between the table's columns in pixels, which the deal takes from the screen's
' width; 65.875 for a 1024-pixel screen.
Option Explicit

Dim passed, failed
passed = 0
failed = 0

Sub Check(ok, what)
  If ok Then
    passed = passed + 1
    WScript.Echo "ok: " & what
  Else
    failed = failed + 1
    WScript.Echo "FAILED: " & what
  End If
End Sub

' Checks the error that the last call left, and clears it.
Sub CheckError(number, description, what)
  Check Err.Number = number And Err.Description = description, _
        what & " (error " & Err.Number & ": " & Err.Description & ")"
  Err.Clear
End Sub

Dim gap
gap = 65.875
If WScript.Arguments.Count > 0 Then gap = CDbl(WScript.Arguments(0))

Dim hdc, button, shift, x, y
hdc = 0
button = 1
shift = CLng(0)
x = 100.5
y = CSng(60)

' What went wrong at one stage of a gesture, or nothing: the call's error, and whether the
' variables came back from it as the script passed them (same type, same value).
Function Trouble(stage, b, s, px, py)
  Trouble = ""
  If Err.Number <> 0 Then
    Trouble = "; " & stage & " failed with error " & Err.Number & ": " & Err.Description
  End If
  Err.Clear
  If Not (VarType(button) = VarType(b) And button = b And VarType(shift) = VarType(s) And _
          shift = s And VarType(x) = VarType(px) And x = px And VarType(y) = VarType(py) And _
          y = py) Then
    Trouble = Trouble & "; " & stage & " changed Button, Shift, X or Y"
  End If
End Function

' A press, two moves and a release, each with the script's own variables.
Sub Gesture(what, downX, downY, upX, upY)
  Dim b, s, problems
  b = button
  s = shift
  x = downX
  y = downY
  game.Form_MouseDown hdc, button, shift, x, y
  problems = Trouble("press", b, s, downX, downY)
  x = (downX + upX) / 2
  y = (downY + upY) / 2
  game.Form_MouseMove hdc, button, shift, x, y
  problems = problems & Trouble("move", b, s, (downX + upX) / 2, (downY + upY) / 2)
  x = upX
  y = upY
  game.Form_MouseMove hdc, button, shift, x, y
  problems = problems & Trouble("move", b, s, upX, upY)
  game.Form_MouseUp hdc, button, shift, x, y
  problems = problems & Trouble("release", b, s, upX, upY)
  Check problems = "", what & problems
End Sub

On Error Resume Next

Dim game
Set game = CreateObject("Kestrance.GamePlay")
CheckError 0, "", "CreateObject(""Kestrance.GamePlay"")"
Check IsObject(game), "the object was created"

' Before InitializeGame: the deal and the press have no card engine, the shuffle and the
' double-click no arrays; the move and the release do nothing, the messages work.
game.mnuDeal_Click hdc
CheckError 91, "Object variable or With block variable not set", "mnuDeal_Click before InitializeGame"
game.Form_MouseDown hdc, button, shift, x, y
Check Trouble("press", 1, CLng(0), 100.5, CSng(60)) = _
      "; press failed with error 91: Object variable or With block variable not set", _
      "Form_MouseDown before InitializeGame fails with 91 and leaves the variables as they were"
game.Shuffle 52
CheckError 9, "Subscript out of range", "Shuffle before InitializeGame"
game.Form_DblClick hdc
CheckError 9, "Subscript out of range", "Form_DblClick before InitializeGame"
game.Form_MouseMove hdc, button, shift, x, y
CheckError 0, "", "Form_MouseMove before InitializeGame"
game.Form_MouseUp hdc, button, shift, x, y
CheckError 0, "", "Form_MouseUp before InitializeGame"
game.mnuInstructions_Click hdc
CheckError 0, "", "mnuInstructions_Click before InitializeGame"

game.InitializeGame
CheckError 0, "", "InitializeGame"
game.Shuffle 53
CheckError 9, "Subscript out of range", "Shuffle 53"
game.Shuffle 52
CheckError 0, "", "Shuffle 52"
game.mnuDeal_Click hdc
CheckError 0, "", "mnuDeal_Click"

' The whole stock onto the waste, one press at a time, then the empty stock's slot recycles.
Dim i
For i = 1 To 24
  Gesture "stock press " & i, gap + 37, 60, gap + 37, 60
Next
Gesture "recycle", gap + 33, 56, gap + 33, 56

' Column 1's card dragged away and dropped on the bare table: it goes back.
Dim column1
column1 = gap
Gesture "drag and refused drop", column1 + 35, 169, column1 + 35, 419

' Right button with shift held, and literals by value.
button = 2
shift = CLng(1)
Gesture "right button with shift", column1 + 35, 169, column1 + 35, 169
game.Form_MouseDown hdc, 1, 0, 10, 10
CheckError 0, "", "a press with constants"
game.Form_DblClick hdc
CheckError 0, "", "Form_DblClick"

' A pointer that is no number is a type mismatch, as for any automation call.
game.Form_MouseMove hdc, button, shift, "left", y
CheckError 13, "Type mismatch", "a pointer given as text"

game.mnuSettings_Click hdc
CheckError 0, "", "mnuSettings_Click"

WScript.Echo passed & " passed, " & failed & " failed"
WScript.Quit failed
