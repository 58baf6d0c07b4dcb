object ExplorerForm: TExplorerForm
  Left = 40
  Top = 24
  Width = 769
  Height = 640
  Caption = 'Vantrelle Explorer'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  AccessibleDescription = 'Draws a sunflower of any turn per seed and any number of seeds'
  object TurnLabel: TLabel
    Left = 8
    Top = 8
    Width = 305
    Height = 16
    Caption = 'Turn per seed: degrees, a fraction of a turn (21/34) or '#966
  end
  object TurnEdit: TEdit
    Left = 8
    Top = 26
    Width = 145
    Height = 21
    Text = #966
    TabOrder = 1
    OnChange = TurnEditChange
    AccessibleName = 'Turn per seed'
    AccessibleDescription = 'Degrees such as 137.5, a fraction of a full turn such as 21/34, or phi'
  end
  object TurnBar: TTrackBar
    Left = 8
    Top = 52
    Width = 305
    Height = 28
    Max = 35999
    Position = 22249
    LineSize = 1
    PageSize = 100
    PositionsPerUnit = 100
    TabOrder = 0
    OnChange = TurnBarChange
    AccessibleName = 'Turn in degrees'
    AccessibleDescription = 'Arrows 0.01 degrees, Page Up and Page Down 1 degree, Home and End the ends'
  end
  object TurnBox: TRadioGroup
    Left = 8
    Top = 84
    Width = 145
    Height = 81
    Caption = 'The main window'#39's turns'
    ItemIndex = 0
    Items.Strings = (
      '360'#176' '#215' '#966
      '360'#176' '#215' 21/34'
      '360'#176' '#215' 34/55')
    TabOrder = 2
    OnClick = TurnBoxClick
    AccessibleDescription = 'The three turns of the main window, exactly'
  end
  object StyleBox: TRadioGroup
    Left = 160
    Top = 84
    Width = 153
    Height = 81
    Caption = 'Style'
    ItemIndex = 0
    Items.Strings = (
      'Fixed seed'
      'Increasing')
    TabOrder = 3
    OnClick = StyleBoxClick
    AccessibleDescription = 'Seeds of one size on a square-root spiral, or seeds that grow on a linear spiral'
  end
  object SeedsLabel: TLabel
    Left = 8
    Top = 174
    Width = 145
    Height = 16
    Caption = 'Seeds, 1 to 100,000:'
  end
  object SeedsEdit: TSpinEdit
    Left = 160
    Top = 172
    Width = 97
    Height = 21
    MinValue = 1
    MaxValue = 100000
    Value = 901
    Increment = 100
    TabOrder = 4
    OnChange = SeedsEditChange
    OnHeld = SeedsEditHeld
    AccessibleName = 'Seeds'
    AccessibleDescription = 'How many seeds to draw, from 1 to 100,000; the arrows step a hundred'
  end
  object SpiralsBox: TCheckBox
    Left = 8
    Top = 200
    Width = 145
    Height = 17
    Caption = 'Show spirals'
    TabOrder = 5
    OnClick = SpiralsBoxClick
    AccessibleDescription = 'Draws the two families of spirals near the rim as lines'
  end
  object ColourBox: TRadioGroup
    Left = 160
    Top = 196
    Width = 153
    Height = 81
    Caption = 'Colour by spiral'
    ItemIndex = 0
    Items.Strings = (
      'No colours')
    TabOrder = 6
    OnClick = ColourBoxClick
    AccessibleDescription = 'Colours the seeds arm by arm of one family of spirals'
  end
  object CountsLabel: TLabel
    Left = 8
    Top = 284
    Width = 305
    Height = 16
    Caption = 'Spirals near the rim:'
    AccessibleName = 'Spirals near the rim'
  end
  object TableBox: TCheckBox
    Left = 8
    Top = 304
    Width = 305
    Height = 17
    Caption = 'Show the spirals ring by ring'
    TabOrder = 7
    OnClick = TableBoxClick
    AccessibleDescription = 'Shows the table of the spirals counted in each ring of seeds'
  end
  object GrowBtn: TButton
    Left = 8
    Top = 328
    Width = 75
    Height = 25
    Caption = 'Grow'
    TabOrder = 8
    OnClick = GrowBtnClick
    AccessibleDescription = 'Plays the growth sixteen seeds at a time; press again to stop'
  end
  object SaveBtn: TButton
    Left = 88
    Top = 328
    Width = 75
    Height = 25
    Caption = 'Save'#8230
    TabOrder = 9
    OnClick = SaveBtnClick
    AccessibleDescription = 'Saves the picture as PNG or SVG, or its growth as an animated GIF'
  end
  object CopyBtn: TButton
    Left = 168
    Top = 328
    Width = 75
    Height = 25
    Caption = 'Copy'
    TabOrder = 10
    OnClick = CopyBtnClick
    AccessibleDescription = 'Puts the picture on the clipboard'
  end
  object NoteLabel: TLabel
    Left = 8
    Top = 360
    Width = 305
    Height = 64
    Caption = ''
    AccessibleName = 'Note'
  end
  object Picture: TImage
    Left = 328
    Top = 8
    Width = 425
    Height = 425
    AccessibleName = 'Sunflower'
    AccessibleDescription = 'Empty'
  end
  object TableMemo: TMemo
    Left = 8
    Top = 440
    Width = 745
    Height = 153
    Color = clWindow
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Courier New'
    Font.Style = []
    TabOrder = 11
    AccessibleName = 'Spirals ring by ring'
    AccessibleDescription = 'The spirals counted in each ring of seeds, from the centre out'
  end
end
