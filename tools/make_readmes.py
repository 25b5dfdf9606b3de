#!/usr/bin/env python3
"""Writes the bundled readme files "readme <language>.txt" into res/programdir/.

They are rich text in Windows-1252 (the program shows rich text with its
formatting), kept here as simple blocks so that both languages stay in step.

Run from anywhere: python3 tools/make_readmes.py [TREE]
"""

import sys
from pathlib import Path

# The tree whose res/ they go into: this source tree, or the one named on the command line.
TREE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
PROGRAM_DIR = TREE / "res" / "programdir"

HEADER = ("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
          "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green48\\blue0;}\\uc1\\pard\\f0\\fs18\n")

ENGLISH = [
    ("title", "aeroTALLY 1.2"),
    ("subtitle", "Statistics for IL-2 Sturmovik from the game's console log"),
    ("heading", "What aeroTALLY does"),
    ("text", "aeroTALLY reads the console log that IL-2 Sturmovik writes while you fly and shows, for "
             "every game, who took part, how many points each player scored, what they shot down and "
             "how well they aimed. It prepares the game so that its log holds these statistics, and it "
             "exports analyses back into the game's log format. aeroTALLY never starts the game and "
             "never talks to it: it only writes a few of the game's files and reads its log."),
    ("heading", "Preparing the game"),
    ("text", "Every time aeroTALLY starts, it makes the game ready for the next flight:"),
    ("item", "It looks for the game's folder: the one stored in its settings, otherwise the one the "
             "game's installer entered in the registry. If neither is known, it asks you for the file "
             "il2.exe. You can choose it again at any time with Options -> IL2 Exe."),
    ("item", "In the game's conf.ini, section [CONSOLE], it sets LOG (console log on), LOGTIME (the time "
             "on every line) and LOGFILE (the name of the log, logfile.log unless you change it)."),
    ("item", "Only when you have turned on the event log in the settings, it also sets eventlog (the "
             "event log's name, eventlog.lst unless you change it) and eventlogkeep=1 in section [game] "
             "of conf.ini: the game then writes every seat taken, take-off, landing, shoot-down and "
             "bail-out into that file and keeps it from mission to mission. A name that conf.ini holds "
             "already is kept."),
    ("item", "It adds the line \"@file doaerotally\" to the game's console start file rcu, unless the "
             "line is there already. The previous rcu is kept as rcu.bak."),
    ("item", "It writes the command file doaerotally: \"user STAT\" makes the game write the statistics "
             "of every player into its log, and the \"timeout\" line repeats that every few minutes."),
    ("text", "The game reads these files when it starts. Start aeroTALLY once before you start the game, "
             "and the next game you fly writes a log full of statistics."),
    ("heading", "The settings window (Options -> Settings)"),
    ("item", "Log on/off: whether the game writes its console log."),
    ("item", "Log the time: whether every line of the log carries the time. aeroTALLY needs the times to "
             "date the games and to tell how long they lasted, so leave it on."),
    ("item", "Logfile: the name of the log file in the game's folder."),
    ("item", "Statistics every (min.): the minutes between two statistics dumps, 1 to 999. The value 0 "
             "is not allowed and is set back to 2."),
    ("item", "Eventlog: whether the game also writes its event log (who shot down whom, when and "
             "where), and the file's name in the game's folder. It is off until you turn it on; "
             "\"aerotally-cli events\" reads the file."),
    ("item", "Defaults puts the standard values into the window: log on, time on, logfile.log, 2 "
             "minutes (the section [DEFAULT] of aerotally.ini can hold others), event log off."),
    ("item", "OK saves the values and writes them into the game's conf.ini and doaerotally at once; "
             "the previous command file is kept as doaerotally.bak. Cancel changes nothing."),
    ("heading", "Opening a log"),
    ("text", "Choose File -> Open, drop one or more log files on the window, or name the log as the first "
             "argument on the command line. The game's log is normally logfile.log in the game's folder. "
             "A small window shows the progress while a large log is read. Files exported by aeroTALLY "
             "open the same way."),
    ("heading", "The tree"),
    ("text", "The left side shows the log as a tree:"),
    ("item", "The top node is the file, with the number of games in brackets."),
    ("item", "\"Overall statistics\" lists every player of the file; selecting a player shows his or her "
             "figures added up over all games."),
    ("item", "Every game has a node \"Game of:\" with its date (month/day/year), its start time and its "
             "number of players. Under it are the players of that game and the node \"Chat\"."),
    ("text", "Selecting a player shows the score panel, selecting a game shows its report, and selecting "
             "\"Chat\" shows the game's chat."),
    ("heading", "The score panel"),
    ("text", "For a player of one game the panel shows the player's last statistics of that game (the "
             "game writes them every few minutes, so the last ones hold the final figures). Under "
             "\"Overall statistics\" the figures of all games are added up."),
    ("item", "Top left: the total score."),
    ("item", "Bullets, rockets and bombs: how many were fired or dropped, how many hit, and the accuracy "
             "in percent; for bullets also the hits on air targets. The bars show the hits against the "
             "shots fired."),
    ("item", "Average hits needed per aircraft kill: the hits on air targets divided by the aircraft shot "
             "down, or \"far too many\" when no aircraft was shot down."),
    ("item", "On the right, one row per kind of target: aircraft, parked aircraft, tanks, vehicles, "
             "artillery, anti-aircraft guns, trains and ships. The large black number counts the enemy "
             "targets destroyed, the small red number below it the friendly ones. The blue and red bars "
             "compare the counts; the longest bar stands for the highest count."),
    ("text", "The tabs \"Score\" and \"Chart\" on the right of the menu bar switch between the panel "
             "and a chart of the player's score: over the game at every statistics dump, or under "
             "\"Overall statistics\" game by game. A maximised window shows the chart under the panel."),
    ("heading", "The game report"),
    ("text", "Selecting a game shows its date, how long it lasted, how many players took part, how many "
             "enemy aircraft were shot down and about how often, and the ranking of the players by "
             "score, the first three in red."),
    ("heading", "The chat"),
    ("text", "Selecting \"Chat\" shows the messages of the game in the order they were written. Messages "
             "that begin with \"---\" come from the server or the game and are shown in red."),
    ("heading", "Exporting"),
    ("text", "Select a node in the tree and choose Export -> Export as ... (*.log), or right-click in the "
             "tree. Enter a file name; \".log\" is added when it is missing. What is written depends on "
             "the node:"),
    ("item", "the file: every game that has players or chat;"),
    ("item", "\"Overall statistics\": every game that has players;"),
    ("item", "a player under \"Overall statistics\": every game that player flew in, with all its "
             "players;"),
    ("item", "a game: that game with its chat and all its players;"),
    ("item", "a player of a game: that player's statistics of that game;"),
    ("item", "the \"Chat\" of a game: the chat of that game."),
    ("text", "Instead of the game's many statistics dumps an export holds one statistics block per "
             "player and game, so exported files stay small. When the file exists already, the new "
             "games are added at its end, so you can collect games in one file. Exported files open "
             "like the game's own log."),
    ("heading", "Languages"),
    ("text", "Options -> Language chooses the language of the program: Deutsch, English, Francais or "
             "Espan\u00f4l. The texts of the other languages come from the files English, Francais and "
             "Espan\u00f4l next to the program. After a change the tree is empty: open the log again."),
    ("heading", "Files next to the program"),
    ("item", "aerotally.ini: the settings (game folder, log settings, language)."),
    ("item", "readme Deutsch.txt, readme English.txt: this text."),
    ("item", "English, Francais, Espan\u00f4l: the language files."),
    ("item", "aerotally-cli: the same evaluation on the command line, for scripts and servers; "
             "\"aerotally-cli --help\" lists its commands."),
    ("text", "Help -> Scoring opens a web page that explains the game's scoring, and Help -> About "
             "shows the version."),
]

GERMAN = [
    ("title", "aeroTALLY 1.2"),
    ("subtitle", "Statistiken f\u00fcr IL-2 Sturmovik aus dem Konsolen-Log des Spiels"),
    ("heading", "Was aeroTALLY macht"),
    ("text", "aeroTALLY liest das Konsolen-Log, das IL-2 Sturmovik w\u00e4hrend des Fliegens schreibt, und "
             "zeigt f\u00fcr jedes Spiel, wer dabei war, wie viele Punkte jeder Spieler erzielt hat, was "
             "er abgeschossen hat und wie gut er getroffen hat. Es bereitet das Spiel so vor, dass sein "
             "Log diese Statistiken enth\u00e4lt, und exportiert Auswertungen wieder im Log-Format des "
             "Spiels. aeroTALLY startet das Spiel nie und spricht nicht mit ihm: Es schreibt nur einige "
             "Dateien des Spiels und liest dessen Log."),
    ("heading", "Das Spiel vorbereiten"),
    ("text", "Bei jedem Start macht aeroTALLY das Spiel f\u00fcr den n\u00e4chsten Flug bereit:"),
    ("item", "Es sucht den Ordner des Spiels: den in seinen Einstellungen gespeicherten, sonst den, den "
             "das Installationsprogramm des Spiels in die Registry eingetragen hat. Ist keiner bekannt, "
             "fragt es nach der Datei il2.exe. Unter Optionen -> IL2 Exe k\u00f6nnen Sie ihn jederzeit "
             "neu w\u00e4hlen."),
    ("item", "In der conf.ini des Spiels, Abschnitt [CONSOLE], setzt es LOG (Konsolen-Log an), LOGTIME "
             "(die Uhrzeit in jeder Zeile) und LOGFILE (den Namen des Logs, logfile.log, solange Sie ihn "
             "nicht \u00e4ndern)."),
    ("item", "Nur wenn Sie das Ereignis-Log in den Einstellungen eingeschaltet haben, setzt es "
             "au\u00dferdem eventlog (den Namen des Ereignis-Logs, eventlog.lst, solange Sie ihn nicht "
             "\u00e4ndern) und eventlogkeep=1 im Abschnitt [game] der conf.ini: Dann schreibt das Spiel "
             "jeden besetzten Sitz, jeden Start, jede Landung, jeden Abschuss und jeden Absprung in "
             "diese Datei und beh\u00e4lt sie von Mission zu Mission. Einen Namen, den die conf.ini schon "
             "enth\u00e4lt, beh\u00e4lt es bei."),
    ("item", "Es tr\u00e4gt die Zeile \u201e@file doaerotally\u201c in die Konsolen-Startdatei rcu des Spiels "
             "ein, wenn sie dort noch fehlt. Die vorige rcu bleibt als rcu.bak erhalten."),
    ("item", "Es schreibt die Befehlsdatei doaerotally: \u201euser STAT\u201c l\u00e4sst das Spiel die "
             "Statistiken aller Spieler in sein Log schreiben, und die \u201etimeout\u201c-Zeile "
             "wiederholt das alle paar Minuten."),
    ("text", "Das Spiel liest diese Dateien bei seinem Start. Starten Sie aeroTALLY einmal vor dem Spiel, "
             "dann schreibt das n\u00e4chste Spiel ein Log voller Statistiken."),
    ("heading", "Das Einstellungsfenster (Optionen -> Einstellungen)"),
    ("item", "Log an/aus: ob das Spiel sein Konsolen-Log schreibt."),
    ("item", "Zeit mitlogen: ob jede Zeile des Logs die Uhrzeit tr\u00e4gt. aeroTALLY braucht die Zeiten, "
             "um die Spiele zu datieren und ihre Dauer zu bestimmen; lassen Sie es also an."),
    ("item", "Logfile: der Name der Log-Datei im Ordner des Spiels."),
    ("item", "Statistiken alle (min.): die Minuten zwischen zwei Statistik-Ausgaben, 1 bis 999. Der Wert "
             "0 ist nicht zul\u00e4ssig und wird auf 2 zur\u00fcckgesetzt."),
    ("item", "Eventlog: ob das Spiel auch sein Ereignis-Log schreibt (wer wen wann und wo "
             "abgeschossen hat), und der Name der Datei im Ordner des Spiels. Es ist aus, bis Sie es "
             "einschalten; \u201eaerotally-cli events\u201c liest die Datei."),
    ("item", "Defaults tr\u00e4gt die Standardwerte ins Fenster ein: Log an, Zeit an, logfile.log, 2 "
             "Minuten (der Abschnitt [DEFAULT] der aerotally.ini kann andere enthalten), Ereignis-Log aus."),
    ("item", "OK speichert die Werte und schreibt sie sofort in die conf.ini und die doaerotally des "
             "Spiels; die vorige Befehlsdatei bleibt als doaerotally.bak erhalten. Cancel \u00e4ndert "
             "nichts."),
    ("heading", "Ein Log \u00f6ffnen"),
    ("text", "W\u00e4hlen Sie Datei -> \u00d6ffnen, ziehen Sie eine oder mehrere Log-Dateien auf das "
             "Fenster, oder geben Sie das Log als erstes Argument auf der Kommandozeile an. Das Log des "
             "Spiels ist normalerweise logfile.log im Ordner des Spiels. Ein kleines Fenster zeigt den "
             "Fortschritt, w\u00e4hrend ein gro\u00dfes Log gelesen wird. Von aeroTALLY exportierte Dateien "
             "\u00f6ffnen sich genauso."),
    ("heading", "Der Baum"),
    ("text", "Links zeigt aeroTALLY das Log als Baum:"),
    ("item", "Der oberste Knoten ist die Datei, in Klammern die Zahl der Spiele."),
    ("item", "\u201eGesamtstatistik\u201c f\u00fchrt alle Spieler der Datei auf; ein Spieler dort zeigt "
             "seine Werte \u00fcber alle Spiele zusammengez\u00e4hlt."),
    ("item", "Jedes Spiel hat einen Knoten \u201eSpiel vom:\u201c mit seinem Datum (Monat/Tag/Jahr), seiner "
             "Startzeit und der Zahl seiner Spieler. Darunter stehen die Spieler dieses Spiels und der "
             "Knoten \u201eChat\u201c."),
    ("text", "Ein Spieler zeigt die Punktetafel, ein Spiel seinen Bericht und \u201eChat\u201c den Chat "
             "des Spiels."),
    ("heading", "Die Punktetafel"),
    ("text", "F\u00fcr einen Spieler eines Spiels zeigt die Tafel seine letzte Statistik in diesem Spiel "
             "(das Spiel schreibt sie alle paar Minuten, die letzte enth\u00e4lt also die Endst\u00e4nde). "
             "Unter \u201eGesamtstatistik\u201c werden die Werte aller Spiele zusammengez\u00e4hlt."),
    ("item", "Oben links: die Gesamtpunkte."),
    ("item", "Gewehrmunition, Raketen und Bomben: wie viele abgefeuert oder abgeworfen wurden, wie viele "
             "getroffen haben und die Genauigkeit in Prozent, bei der Gewehrmunition auch die Treffer "
             "auf Luftziele. Die Balken zeigen die Treffer im Verh\u00e4ltnis zu den Sch\u00fcssen."),
    ("item", "Durchschnittlich pro Abschuss ben\u00f6tigte Treffer: die Treffer auf Luftziele geteilt "
             "durch die abgeschossenen Flugzeuge, oder \u201eviel zu viele\u201c, wenn kein Flugzeug "
             "abgeschossen wurde."),
    ("item", "Rechts eine Zeile je Zielart: Flugzeuge, geparkte Flugzeuge, Panzer, Fahrzeuge, "
             "Artillerie, Flak, Z\u00fcge und Schiffe. Die gro\u00dfe schwarze Zahl z\u00e4hlt die zerst\u00f6rten "
             "feindlichen Ziele, die kleine rote darunter die eigenen. Die blauen und roten Balken "
             "vergleichen die Zahlen; der l\u00e4ngste Balken steht f\u00fcr die h\u00f6chste Zahl."),
    ("text", "Die Reiter \u201ePunkte\u201c und \u201eVerlauf\u201c rechts in der Men\u00fcleiste wechseln "
             "zwischen der Tafel und einem Diagramm der Punkte des Spielers: im Verlauf des Spiels bei "
             "jeder Statistik-Ausgabe, unter \u201eGesamtstatistik\u201c Spiel f\u00fcr Spiel. Ein "
             "maximiertes Fenster zeigt das Diagramm unter der Tafel."),
    ("heading", "Der Spielbericht"),
    ("text", "Ein Spiel zeigt sein Datum, wie lange es gedauert hat, wie viele Spieler dabei waren, wie "
             "viele feindliche Flugzeuge abgeschossen wurden und etwa wie oft, und die Rangliste der "
             "Spieler nach Punkten, die ersten drei in Rot."),
    ("heading", "Der Chat"),
    ("text", "\u201eChat\u201c zeigt die Nachrichten des Spiels in der Reihenfolge, in der sie geschrieben "
             "wurden. Nachrichten, die mit \u201e---\u201c beginnen, kommen vom Server oder vom Spiel und "
             "stehen in Rot."),
    ("heading", "Exportieren"),
    ("text", "W\u00e4hlen Sie einen Knoten im Baum und dann Export -> Export als ... (*.log), oder "
             "klicken Sie mit der rechten Maustaste in den Baum. Geben Sie einen Dateinamen ein; "
             "\u201e.log\u201c wird angeh\u00e4ngt, wenn es fehlt. Was geschrieben wird, h\u00e4ngt vom Knoten "
             "ab:"),
    ("item", "die Datei: jedes Spiel, das Spieler oder Chat hat;"),
    ("item", "\u201eGesamtstatistik\u201c: jedes Spiel, das Spieler hat;"),
    ("item", "ein Spieler unter \u201eGesamtstatistik\u201c: jedes Spiel, in dem dieser Spieler geflogen "
             "ist, mit allen seinen Spielern;"),
    ("item", "ein Spiel: dieses Spiel mit seinem Chat und allen seinen Spielern;"),
    ("item", "ein Spieler eines Spiels: die Statistik dieses Spielers in diesem Spiel;"),
    ("item", "der \u201eChat\u201c eines Spiels: der Chat dieses Spiels."),
    ("text", "Statt der vielen Statistik-Ausgaben des Spiels enth\u00e4lt ein Export einen Statistikblock "
             "je Spieler und Spiel; exportierte Dateien bleiben so klein. Gibt es die Datei schon, "
             "werden die neuen Spiele an ihr Ende angeh\u00e4ngt, so k\u00f6nnen Sie Spiele in einer Datei "
             "sammeln. Exportierte Dateien \u00f6ffnen sich wie das Log des Spiels."),
    ("heading", "Sprachen"),
    ("text", "Optionen -> Sprache w\u00e4hlt die Sprache des Programms: Deutsch, English, Francais oder "
             "Espan\u00f4l. Die Texte der anderen Sprachen kommen aus den Dateien English, Francais und "
             "Espan\u00f4l neben dem Programm. Nach einem Wechsel ist der Baum leer: \u00d6ffnen Sie das Log "
             "erneut."),
    ("heading", "Dateien neben dem Programm"),
    ("item", "aerotally.ini: die Einstellungen (Ordner des Spiels, Log-Einstellungen, Sprache)."),
    ("item", "readme Deutsch.txt, readme English.txt: dieser Text."),
    ("item", "English, Francais, Espan\u00f4l: die Sprachdateien."),
    ("item", "aerotally-cli: dieselbe Auswertung auf der Kommandozeile, f\u00fcr Skripte und Server; "
             "\u201eaerotally-cli --help\u201c listet seine Befehle auf."),
    ("text", "Info -> Punkte \u00f6ffnet eine Webseite, die die Punktewertung des Spiels erkl\u00e4rt, und "
             "Info -> Info... zeigt die Version."),
]

# Paragraph formats: alignment, size in half-points, bold, colour index.
FORMATS = {
    "title": ("\\qc", 36, True, 2),
    "subtitle": ("\\qc", 20, False, 1),
    "heading": ("\\ql", 24, True, 2),
    "text": ("\\ql", 18, False, 1),
    "item": ("\\ql", 18, False, 1),
}


def escaped(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 0x80:
            out.append(ch)
        else:
            out.append("\\'%02x" % ch.encode("cp1252")[0])
    return "".join(out)


def rtf(blocks):
    lines = [HEADER]
    previous = None
    for kind, text in blocks:
        align, size, bold, colour = FORMATS[kind]
        if kind == "heading" or (kind == "text" and previous == "item"):
            lines.append("\\pard\\par\n")  # a blank line before headings and after lists
        prefix = "\\bullet  " if kind == "item" else ""  # the first blank ends the control word
        lines.append("\\pard%s\\fs%d%s\\cf%d %s%s%s\\par\n"
                     % (align, size, "\\b" if bold else "", colour, prefix, escaped(text), "\\b0" if bold else ""))
        previous = kind
    lines.append("}\n")
    return "".join(lines).replace("\n", "\r\n")


def main():
    PROGRAM_DIR.mkdir(parents=True, exist_ok=True)
    for language, blocks in (("English", ENGLISH), ("Deutsch", GERMAN)):
        (PROGRAM_DIR / ("readme %s.txt" % language)).write_bytes(rtf(blocks).encode("ascii"))


if __name__ == "__main__":
    main()
