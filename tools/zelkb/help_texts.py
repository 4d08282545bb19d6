# Help topics of the sample knowledge base: (program letter, record where the topic begins) ->
# pages, each page a list of lines (at most four lines, 77 characters each).
H = {}
def h(letter, record, *pages):
    H[(letter, record)] = [list(p) for p in pages]

# --- diagnostic workstation (letter d) ---
h("d", 1, ["Main menu: A enters the patient's attributes, B edits them, C-F analyze.",
           "M-W look up one disease, X prints the data base; G, H set printer, colors.",
           "I, J, K start the editor, telecommunications, patient filer; L quits."])
h("d", 4, ["Type the number of the classification whose attributes you want to enter,",
           "or press <Esc> to return to the main menu."])
h("d", 10, ["Type a file name or a pattern such as B:*.TXT; <Space> more, <Esc> leaves."])
h("d", 11, ["Type an attribute number, or up to three letters to list attributes that",
            "start with them. -12 enters attribute 12 as absent; *12 as essential",
            "(present, and required of every diagnosis listed)."])
h("d", 15, ["Type the number shown next to the attribute you want, or <Esc> to go back.",
            "A minus sign in front enters it as absent, an asterisk as essential."])
h("d", 18, ["Attribute editor: D deletes an entered attribute; <Space> shows the next",
            "page; <Enter> returns to the main menu."])
h("d", 22, ["Type the number of the entered attribute to delete, or <Esc> to go back."])
h("d", 29, ["Weighted analysis: diagnoses scored by the sensitivities of the attributes",
            "present, less a penalty for common attributes that were not entered.",
            "Choose a function in the grid with the cursor keys and <Enter>."])
h("d", 38, ["Type the sensitivity, 1 for 10% up to 10 for 100%."])
h("d", 61, ["Type how many diagnoses to compare (at least 2), then choose each one",
            "by number or by its first letters."])
h("d", 72, ["Type the number next to the diagnosis to include, or <Esc> to go back."])
h("d", 86, ["DRG codes: <Space> shows more diseases; type a disease number to see its",
            "DRG, length of stay and reimbursement."])
h("d", 92, ["ICD-9-CM codes: <Space> shows more diseases; type a disease number to see",
            "its code."])
h("d", 100, ["Type the letter of the drive: A for a diskette drive, C for the hard disk.",
             "The data base drive is normally B (diskettes) or C (hard disk)."])
h("d", 104, ["Type the number of the printer setting to change, or <Enter> to finish.",
             "Control strings are up to six character codes separated by blanks."])
h("d", 123, ["Type the disease number, or up to three letters of its name for a list."])
h("d", 132, ["Type the number shown next to the diagnosis you want."])
h("d", 134, ["A: over 69 years or with complications or comorbidities; B: 18 to 69",
             "without them; C: 0 to 17 years. The DRG of the group is shown."])
h("d", 138, ["No attributes have been entered yet: use A at the main menu first."])
h("d", 151, ["Type how many diseases the Bayesian analysis should compare (1-10)."])
h("d", 155, ["Choose the disease by number or by up to three letters of its name."])
h("d", 164, ["Type the number next to the diagnosis in the list, or <Esc> to go back."])
h("d", 166, ["Type the prior probability of this diagnosis as a fraction (e.g. .05),",
             "or <Enter> to keep its prevalence."])
h("d", 173, ["Bayesian analysis: the probability of each diagnosis given the entered",
             "attributes, starting from the prevalences or the priors you typed.",
             "Choose a function in the grid with the cursor keys and <Enter>."])
h("d", 186, ["Type the lowest support to list; <Enter> takes the value shown."])
h("d", 196, ["Paired analysis: pairs of diagnoses that together explain the entered",
             "attributes best. Choose a function in the grid."])
h("d", 206, ["Make sure the printer is on and the paper is aligned, then <Enter>."])
h("d", 214, ["Type the first disease number to print, or E for every disease in",
             "alphabetical order."])
h("d", 217, ["Type the last disease number to print."])
h("d", 221, ["Type the lowest number of supporting attributes a diagnosis must have to",
             "be listed."])

# --- knowledge-base editor, both programs and the document editor (letter m) ---
h("m", 1, ["Main menu: press a letter for the function. Diseases are created, changed",
           "and deleted here; attributes and classifications too. <Ctrl>-D shows the",
           "disk directory."])
h("m", 10, ["Type a file name or a pattern such as B:*.TXT; <Space> more, <Esc> leaves."])
h("m", 24, ["Type the prevalence as a fraction of 1, e.g. .0005 for 1 in 2000.",
            "<Enter> keeps .0005."])
h("m", 27, ["Type the ICD-9-CM code with its point, e.g. 486 or 491.21."])
h("m", 31, ["Type the DRG number, or three numbers for the age groups A, B and C,",
            "e.g. 089090091."])
h("m", 47, ["One predisposing condition per line, 30 characters at most."])
h("m", 49, ["One similarly presenting disease per line, 30 characters at most."])
h("m", 51, ["One complication per line, 30 characters at most."])
h("m", 53, ["<Esc> ends and stores the comments; <Ctrl>-<Esc> goes back and discards them.",
            "Cursor keys move, <Ins> inserts, <Del> deletes, <Ctrl>-Y deletes a line.",
            "<Ctrl>-T marks lines from here to the cursor (again: unmarks); <Ctrl>-C",
            "copies them, <Ctrl>-X cuts them, <Ctrl>-V inserts them before the cursor."],
           ["<Ctrl>-F finds a text; <Enter> on the empty field repeats the last search."])
h("m", 58, ["Type the number of the classification to list its attributes."])
h("m", 75, ["Answer y when the diagnosis cannot be made without this attribute."])
h("m", 79, ["Type the sensitivity: 1 for 10% of patients up to 10 for 100%."])
h("m", 83, ["Answer y to create a new classification for the new attribute."])
h("m", 86, ["Type the name of the new classification, 20 characters at most."])
h("m", 88, ["Type the wording of the new attribute, 30 characters at most."])
h("m", 90, ["Type the cost of obtaining the attribute in dollars (0 for none)."])
h("m", 94, ["Type the number of the classification the attribute belongs to."])
h("m", 96, ["Type the number next to the attribute wanted."])
h("m", 102, ["Type the disease number, or up to three letters of its name for a list."])
h("m", 106, ["Type the number to start the list at; <Enter> starts at the first."])
h("m", 114, ["Type the number shown next to the entry you want."])
h("m", 116, ["Press the letter of the part of the disease to change, <Esc> when done."])
h("m", 119, ["Answer y to change the attribute list of the disease."])
h("m", 132, ["Type the number next to the attribute."])
h("m", 140, ["Type the number of the attribute to change."])
h("m", 153, ["Type the number of the classification."])
h("m", 170, ["Choose the attribute by number or by up to three letters of its wording."])
h("m", 173, ["Type the number next to the attribute to use."])
h("m", 177, ["Type the number next to the attribute, or <Ctrl>-D to list again."])
h("m", 179, ["Type the new name of the disease, 30 characters at most."])
h("m", 181, ["Type the prevalence as a fraction of 1, e.g. .0005."])
h("m", 195, ["I inserts, C changes, D deletes a line; <Enter> ends the list."])
h("m", 199, ["I inserts, C changes, D deletes a line; <Enter> ends the list."])
h("m", 203, ["I inserts, C changes, D deletes a line; <Enter> ends the list."])
h("m", 225, ["Type the number of the attribute whose wording is to change."])
h("m", 228, ["Type the number of the attribute whose cost is to change."])
h("m", 231, ["Type the number of the attribute to move to another classification."])
h("m", 235, ["Type the number of the attribute to delete. Every disease loses it."])
h("m", 238, ["Type the new wording, 30 characters at most."])
h("m", 241, ["Type the new cost in dollars, at most 9999.99."])
h("m", 244, ["Type the number of the classification the attribute moves to."])
h("m", 247, ["Type the name of the new classification."])
h("m", 249, ["Press D to delete the disease shown, <Esc> to keep it."])
h("m", 251, ["Type the number of the classification to rename."])
h("m", 254, ["Type the new name, 20 characters at most; blanks become _."])
h("m", 261, ["Answer y to take the comments from the document shown beside the work."])
h("m", 298, ["Type a DRG number from 1 to 470, or <Enter> for the standardized amount."])
h("m", 305, ["Type the new value; <Enter> alone is refused, <Esc> keeps the old one."])
h("m", 308, ["Type the letter of the drive: A for a diskette drive, C for the hard disk.",
             "The data base drive is normally B (diskettes) or C (hard disk)."])
h("m", 312, ["Type a color from 0 to 7; foreground and background must differ."])
h("m", 315, ["Type the attribute number, or up to three letters of its wording."])
h("m", 319, ["Type the attribute number to start the list at."])
h("m", 327, ["Type the number shown next to the attribute you want."])
h("m", 329, ["Answer y to keep the wording shown, n to pick another attribute."])
h("m", 343, ["<Space> shows the next page; <Enter> or <Esc> ends the list."])
h("m", 345, ["<Space> shows the next page; <Enter> or <Esc> ends the list."])
h("m", 347, ["Type the number of the classification to delete; it must be empty."])

# --- telecommunications (letter t) ---
h("t", 1, ["Main menu: A to C go online, D works on captured text, E to G set up the",
           "modem, printer and colors, H to J start the other programs, K quits."])
h("t", 4, ["<Alt>-B break, <Alt>-C clear memory, <Alt>-F file management, <Alt>-G",
           "log-on directory, <Alt>-L record a log-on, <Alt>-M main menu,",
           "<Alt>-P print received text, <Alt>-S save to disk,",
           "<Alt>-T telephone directory."])
h("t", 48, ["Type the number of the service to dial; A adds, R revises an entry;",
            "<Space> shows more."])
h("t", 57, ["Type the name of the data base service, 30 characters at most."])
h("t", 60, ["Type the telephone number as it is to be dialled."])
h("t", 63, ["Type the number of the entry to revise."])
h("t", 65, ["Type the number of the log-on sequence to play; R revises one."])
h("t", 89, ["Type a file name or a pattern such as B:*.TXT; <Space> more, <Esc> leaves."])
h("t", 93, ["D deletes, A appends, C changes, I inserts, P prints lines; S saves the",
            "text; T opens the full-screen editor."])
h("t", 115, ["Type the first line number to delete."])
h("t", 119, ["Type the last line number to delete."])
h("t", 122, ["Type the new line to append."])
h("t", 124, ["Type the number of the line to change."])
h("t", 126, ["Type the new text of the line."])
h("t", 129, ["Type the number of the line to insert before."])
h("t", 131, ["Type the line to insert."])
h("t", 133, ["Type the first line to print; <Enter> starts at line 1."])
h("t", 135, ["Type the last line to print; <Enter> prints to the end."])
h("t", 137, ["Answer y to store the text as the comments of a disease."])
h("t", 149, ["Type the name of the file to save the text in."])
h("t", 180, ["Answer y to store the edited text as the comments of a disease."])
h("t", 188, ["Type the number of the setting to change, or <Enter> to finish."])
h("t", 196, ["Type the new value; '' stands for an empty text."])
h("t", 198, ["Type the number of the printer setting to change, or <Enter> to finish."])
h("t", 213, ["Type the new value; '' stands for an empty text."])
h("t", 214, ["Type a color from 0 to 7; foreground and background must differ."])
h("t", 217, ["Type the letter of the drive: A for a diskette drive, C for the hard disk."])
h("t", 221, ["Type the disease number, or up to three letters of its name."])
h("t", 229, ["Type the number shown next to the disease."])
h("t", 233, ["Answer y to edit the captured text before it is saved."])
h("t", 240, ["Answer y to save the captured text to disk."])
h("t", 242, ["Type the name of the log-on sequence."])
h("t", 246, ["Type the file name to save the communication in."])
h("t", 252, ["A appends the text to the existing file, O overwrites it."])
h("t", 256, ["Answer y to keep capturing when memory is nearly full (older lines go)."])
h("t", 264, ["Make sure the printer is on and ready, then press <Enter>."])
h("t", 308, ["Type the letter of the drive: A for a diskette drive, C for the hard disk."])
