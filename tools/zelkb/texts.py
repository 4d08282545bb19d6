# Message texts of the sample knowledge base, written as the file lines hold them (a value with
# a comma or with blanks at either end is enclosed in double quotes).
HEADER = """# Sample knowledge base of the diagnostic workstation.
# Built by `zelkb build data/sample.kbsrc DIR`; see data/README.md for sources and licences.
database zel
serial ZEL01
inference-limit .9
fixed-disease-count 0
other-diseases All other diseases
standard-amount 4500.00
label Data Base
drives C:,C:
color 7 0
print LPT1:,10,6,8.5,11,27 64,27 64,27 69,27 70,1,,N,Y
com COM1:|1200|N|8|1|,RS,CS0,DS0,CD0|ATE1V1Q0|1|1|+
phone Sample service (edit me) | 5551234
logon Sample log-on (edit me)
"""
MESSAGES = {
    (1, 1): "Press the letter of your choice.",
    (1, 2): "<Enter>",
    (1, 3): "ZEL knowledge base",
    (1, 4): "press <Enter> to continue.",
    (1, 5): '"Deleting "',
    (1, 6): '"Adding "',
    (1, 7): '"Substituting "',
    (1, 8): '"Creating "',
    (1, 9): "<Esc>=BU",
    (1, 10): "<Space>=Scroll",
    (1, 11): "<Enter>=End",
    (1, 12): '"Enter number to "',
    (1, 13): '"Enter "',
    (1, 14): '"Changing "',
    (1, 15): "Type one entry per line; <Enter> on an empty line ends.",
    (2, 1): "Predisposing condition",
    (2, 2): "Similarly presenting disease",
    (2, 3): "Complication",
    (2, 4): "Take the comments from the document shown (y/n) ?",
    (2, 5): '" is already present;"',
    (2, 6): '"; the list is full;"',
    (2, 7): "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    (2, 8): "<Space>=More help    <Esc>=Back to work",
    (2, 9): "Prevalence",
    (2, 10): "classification",
    (2, 11): "DRG",
    (2, 12): "ICD-9-CM code",
    (2, 13): '"               "',
    (2, 14): "You have reached the maximum number",
    (2, 15): '" allowed;"',
}
GRID = ["More", "General", "Paired", "Weighted", "Bayesian", "Refer.", "Cmnts", "Unsup.",
        "Oth.sup", "Support", "Back up", "Menu", "Delete", "Diff.Dx", "Predis.", "Similar",
        "Compl.", "DRG", "ICD-9", "Print"]
COLUMNS = [3, 12, 19, 27, 35, 43, 50, 56, 63, 71]
def grid_row(labels):
    text = ""
    for col, label in zip(COLUMNS, labels):
        text = text.ljust(col - 3) + label
    return '"' + text + '"'
WORKSTATION = {
    1: "<Enter>", 2: "ZEL/D", 3: "press <Enter> to continue.",
    4: "Press the letter of your choice.",
    **{5 + i: label for i, label in enumerate(GRID)},
    25: "F1=Help", 26: "<Space>=More",
    27: ": General analysis", 28: ": Paired analysis", 29: ": Reference", 30: ": Comments",
    31: ": Unsupporting attributes", 32: ": Other supporting attributes",
    33: ": Supporting attributes", 34: "Enter number of diagnosis:",
    35: ": Bayesian analysis", 36: ": Differential Diagnosis",
    37: ": Predisposing conditions", 38: ": Similarly presenting diseases",
    39: ": Complications", 40: ": DRG Code", 41: ": ICD-9-CM Code", 42: ": Print",
    43: ": Weighted analysis",
    44: "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    45: "<Space>=More help    <Esc>=Back to work",
    46: grid_row(GRID[:10]), 47: grid_row(GRID[10:]),
    48: "Cursor keys scroll the comments", 49: ": Document Data Base",
    50: "The data base print needs a hard disk or two diskette drives;",
    51: "First disease number to print (E=every disease):",
    52: "Last disease number to print:",
    53: "None recorded.", 54: "No unsupporting attributes.",
    55: "No unique attributes.",
    56: "Every attribute of this diagnosis", 57: "was entered.",
    58: "Every attribute of this diagnosis", 59: "was entered.",
    60: "NUMBER or up to 3 LETTERS of the disease:",
    61: "Not available for paired results;",
    62: "Deleting works only on General and Weighted results;",
    63: "The attribute list is full (100);",
    64: "Type a number to add it;  -number = absent;  *number = essential",
    65: "ZEL/D",
    66: "1)  Printer: ", 67: "2)  Character pitch (characters/inch): ",
    68: "3)  Height of a single-spaced line (lines/inch): ",
    69: "4)  Paper width (inches): ", 70: "5)  Paper height (inches): ",
    71: "6)  Initialization string: ", 72: "7)  Reset string: ",
    73: "8)  Boldface-on string: ", 74: "9)  Boldface-off string: ",
    75: "10)  Kind of paper used: ", 76: "11)  Skip over perforation string: ",
    77: "12)  Use <Ctrl>-L for Form Feed ? ",
    78: "13)  Issue automatic form feed after each report ? ",
    79: "1)  Pinfeed    2)  Single-sheet",
}
for k, v in list(WORKSTATION.items()):
    if not v.startswith('"') and ("," in v or v != v.strip()):
        WORKSTATION[k] = '"' + v + '"'
