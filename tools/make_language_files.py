#!/usr/bin/env python3
"""Writes the bundled language files into res/programdir/.

A language file is an INI file named by the language (no extension): its own name
under [LANGUAGE], the number of texts under [LENGTH] and texts 1 to 130 under
[TEXT] as keys 0 to 129. The program reads them as Windows-1252 with CR LF lines;
a file written before texts 76 and later were added reads those in German.

Rules the texts follow: text 3 is the menu separator "-"; text 11 starts with the
accelerator sign, because the Info window shows it without its first character;
text 15 has no closing "!", the program adds one; every menu entry has an
accelerator ('&'), unique within its menu, and the view's tabs (texts 110 and
111) share Alt with the menu bar, so theirs differ from the menu bar's too
(the main window's Qt test checks them all).

Run from anywhere: python3 tools/make_language_files.py [TREE]
"""

import sys
from pathlib import Path

# The tree whose res/ they go into: this source tree, or the one named on the command line.
TREE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
PROGRAM_DIR = TREE / "res" / "programdir"
# The text table's size with the language name at index 0 (lang/text_ids.h, kTextCount).
TEXT_COUNT = 131

ENGLISH = [
    "&File", "&Open", "-", "E&xit", "&Options", "&Settings", "&Language", "&IL2 Exe", "&Help",
    "&Readme", "&About...",
    "IL-2 Sturmovik could not be found.",
    "The program works best when it knows the game's folder, though.",
    "Please show it where il2.exe is.",
    "Sorry, this is not the IL-2 Sturmovik folder",
    "This way the program cannot set up IL2 automatically!",
    "You have cancelled choosing the IL-2 Sturmovik folder!",
    "This way aeroTALLY cannot set up IL2 automatically.",
    "You can choose the folder later under Options->IL2 Exe.",
    "This value (less than 1 minute) is not allowed for the log period!",
    "The program resets it to the default of 2 minutes.",
    "Total score:", "Bullets:", "Rockets:", "Bombs:", "Average hits needed", "per aircraft kill",
    "Score of", "fired", "hits", "rockets fired", "rocket hits", "bombs dropped", "bomb hits",
    "% accuracy", "hits on air targets", "far too many",
    "Game of:", "Mission of",
    "players took part in the game.",
    "Only one player flew his rounds here.",
    "1 kill was scored.",
    "kills were scored in all.",
    "Sadly, no aircraft were shot down here!",
    "About every",
    "minutes an aircraft was shot down.",
    "About every minute an aircraft was shot out of the sky.",
    "Ranking:",
    "The game lasted", "hours and", "The game lasted one hour and", "minutes.",
    "Settings", "Log on/off", "Log the time", "Statistics every (min.)",
    "Overall statistics", "&Export", "Chat",
    "E&xport as ... (*.log)", "Ex&port as ... (*.html)", "&Scoring",
    "Export as a new log file", "Export into an existing log file", "Export as HTML file",
    "Choose the IL2.EXE file...",
    "Loading the target file", "Exporting", "Saving the file",
    "Reading the file", "Building the selection", "Counting logins", "Finding the basic values",
    "Finding the players", "Finding all players",
    # the HTML page and the charts
    "Games",
    "Date",
    "Start",
    "Duration (min.)",
    "Players",
    "Name",
    "Kills",
    "Score",
    "Enemy kills",
    "Friendly kills",
    "Accuracy (%)",
    "Guns",
    "Air",
    "Rockets",
    "Bombs",
    "Hits per kill",
    "Aircraft",
    "Static aircraft",
    "Tanks",
    "Cars",
    "Artillery",
    "AAA",
    "Wagons",
    "Ships",
    "Score over the game",
    "Enemy aircraft shot down over the game",
    "Score per game",
    "Analysis of",
    "Total",
    "No game session was found in this file.",
    "The game writes sessions only after aeroTALLY has prepared it and the game has been started once.",
    "Radio",
    # the File menu's refresh
    "&Refresh",
    "Refresh &automatically",
    # the view's tabs: a player's score panel and the chart of his score
    "&Score",
    "&Chart",
    # the event log: its menu entry, the kill feed's node, tab and columns, the fates, the player's
    # fights, the window's title and why nothing was tied
    "Open &event log...",
    "Kills",
    "&Kills",
    "Time",
    "Shot down",
    "by",
    "shared",
    "Crew",
    "yes",
    "bailed out",
    "captured",
    "killed",
    "He shot down:",
    "He was shot down by:",
    "Event log",
    "The clocks of the event log and the log file disagree: no mission assigned",
    "The event log counts in game time: no mission assigned",
    # the node of the missions played outside every session; a player's fights while they are read
    "Missions outside sessions",
    "Reading the event log...",
]

FRENCH = [
    "&Fichier", "&Ouvrir", "-", "&Quitter", "&Options", "&Param\xe8tres", "&Langue", "&IL2 Exe",
    "&Aide", "&Lisez-moi", "&\xc0 propos...",
    "IL-2 Sturmovik est introuvable.",
    "Ce chemin est pourtant utile au bon fonctionnement du programme.",
    "Veuillez donc l'indiquer.",
    "Ce n'est malheureusement pas le dossier d'IL-2 Sturmovik",
    "Le programme ne peut donc pas configurer IL2 automatiquement !",
    "Vous avez annul\xe9 le choix du dossier d'IL-2 Sturmovik !",
    "AeroTALLY ne peut donc pas configurer IL2 automatiquement.",
    "Vous pourrez choisir le dossier plus tard sous Options->IL2 Exe.",
    "Cette valeur (moins d'une minute) n'est pas admise pour l'intervalle du log !",
    "Le programme remet la valeur par d\xe9faut de 2 minutes.",
    "Total des points :", "Balles :", "Roquettes :", "Bombes :", "Coups au but n\xe9cessaires",
    "en moyenne par victoire",
    "Score de", "tir\xe9es", "au but", "roquettes tir\xe9es", "roquettes au but",
    "bombes largu\xe9es", "bombes au but", "% de pr\xe9cision", "sur cibles a\xe9riennes",
    "beaucoup trop",
    "Partie du :", "Mission du",
    "joueurs ont pris part \xe0 la partie.",
    "Un seul joueur a fait ses tours ici.",
    "1 victoire a \xe9t\xe9 obtenue.",
    "victoires ont \xe9t\xe9 obtenues en tout.",
    "H\xe9las, aucun avion n'a \xe9t\xe9 abattu ici !",
    "Environ toutes les",
    "minutes, un avion a \xe9t\xe9 abattu.",
    "Environ chaque minute, un avion est tomb\xe9 du ciel.",
    "Classement :",
    "La partie a dur\xe9", "heures et", "La partie a dur\xe9 une heure et", "minutes.",
    "Param\xe8tres", "Log oui/non", "Noter l'heure", "Intervalle (min.)",
    "Statistiques globales", "&Export", "Chat",
    "E&xporter en ... (*.log)", "Ex&porter en ... (*.html)", "&Points",
    "Exporter dans un nouveau fichier log", "Exporter dans un fichier log existant",
    "Exporter en fichier HTML",
    "Choisir le fichier IL2.EXE...",
    "Chargement du fichier cible", "Export en cours", "Enregistrement du fichier",
    "Lecture du fichier", "Cr\xe9ation de la s\xe9lection", "Comptage des connexions",
    "Calcul des valeurs de base", "Recherche des joueurs", "Recherche de tous les joueurs",
    # the HTML page and the charts
    "Parties",
    "Date",
    "D\xe9but",
    "Dur\xe9e (min.)",
    "Joueurs",
    "Nom",
    "Victoires",
    "Points",
    "Victoires sur l'ennemi",
    "Victoires sur des alli\xe9s",
    "Pr\xe9cision (%)",
    "Balles",
    "Air",
    "Roquettes",
    "Bombes",
    "Coups par victoire",
    "Avions",
    "Avions au sol",
    "Chars",
    "V\xe9hicules",
    "Artillerie",
    "DCA",
    "Trains",
    "Navires",
    "Points au cours de la partie",
    "Avions ennemis abattus au cours de la partie",
    "Points par partie",
    "Analyse de",
    "Total",
    "Aucune session de jeu n'a \xe9t\xe9 trouv\xe9e dans ce fichier.",
    "Le jeu n'\xe9crit de sessions qu'apr\xe8s qu'aeroTALLY l'a pr\xe9par\xe9 et qu'il a \xe9t\xe9 lanc\xe9 une fois.",
    "Radio",
    # the File menu's refresh
    "&Actualiser",
    "Actualiser a&utomatiquement",
    # the view's tabs: a player's score panel and the chart of his score
    "&Points",
    "\xc9&volution",
    # the event log: its menu entry, the kill feed's node, tab and columns, the fates, the player's
    # fights, the window's title and why nothing was tied
    "Ouvrir le &journal d'\xe9v\xe9nements...",
    "Victoires",
    "&Combats",
    "Heure",
    "Abattu",
    "par",
    "partag\xe9",
    "\xc9quipage",
    "oui",
    "saut\xe9 en parachute",
    "captur\xe9",
    "tu\xe9",
    "Il a abattu :",
    "Il a \xe9t\xe9 abattu par :",
    "Journal d'\xe9v\xe9nements",
    "Les horloges du journal d'\xe9v\xe9nements et du fichier log ne concordent pas : aucune mission attribu\xe9e",
    "Le journal d'\xe9v\xe9nements compte en temps de jeu : aucune mission attribu\xe9e",
    "Missions hors session",
    "Lecture du journal d'\xe9v\xe9nements...",
]

SPANISH = [
    "&Archivo", "A&brir", "-", "&Salir", "&Opciones", "&Configuraci\xf3n", "&Idioma", "IL2 &Exe",
    "A&yuda", "&L\xe9ame", "&Acerca de...",
    "No se ha encontrado IL-2 Sturmovik.",
    "Sin embargo, esta ruta es \xfatil para el funcionamiento del programa.",
    "Por favor, ind\xedquela.",
    "\xa1Lo siento, esta no es la carpeta de IL-2 Sturmovik",
    "\xa1As\xed el programa no puede configurar IL2 autom\xe1ticamente!",
    "\xa1Ha cancelado la elecci\xf3n de la carpeta de IL-2 Sturmovik!",
    "As\xed aeroTALLY no puede configurar IL2 autom\xe1ticamente.",
    "Puede elegir la carpeta m\xe1s tarde en Opciones->IL2 Exe.",
    "\xa1Este valor (menos de 1 minuto) no es v\xe1lido para el intervalo del log!",
    "El programa restablece el valor predeterminado de 2 minutos.",
    "Puntos totales:", "Balas:", "Cohetes:", "Bombas:", "Impactos necesarios", "de media por derribo",
    "Puntuaci\xf3n de", "disparadas", "impactos", "cohetes disparados", "cohetes acertados",
    "bombas lanzadas", "bombas acertadas", "% de precisi\xf3n", "en blancos a\xe9reos", "demasiados",
    "Partida del:", "Misi\xf3n del",
    "jugadores participaron en la partida.",
    "Aqu\xed solo un jugador dio sus vueltas.",
    "Se consigui\xf3 1 derribo.",
    "derribos se consiguieron en total.",
    "\xa1Por desgracia, aqu\xed no hubo derribos de aviones!",
    "Aproximadamente cada",
    "minutos se derrib\xf3 un avi\xf3n.",
    "Aproximadamente cada minuto cay\xf3 un avi\xf3n del cielo.",
    "Clasificaci\xf3n:",
    "La partida dur\xf3", "horas y", "La partida dur\xf3 una hora y", "minutos.",
    "Configuraci\xf3n", "Log s\xed/no", "Registrar la hora", "Estad\xedsticas cada (min.)",
    "Estad\xedstica total", "&Exportar", "Chat",
    "E&xportar como ... (*.log)", "Ex&portar como ... (*.html)", "&Puntos",
    "Exportar como nuevo archivo log", "Exportar a un archivo log existente",
    "Exportar como archivo HTML",
    "Elegir el archivo IL2.EXE...",
    "Cargando el archivo de destino", "Exportando", "Guardando el archivo",
    "Leyendo el archivo", "Creando la selecci\xf3n", "Contando las conexiones",
    "Calculando los valores b\xe1sicos", "Buscando los jugadores", "Buscando todos los jugadores",
    # the HTML page and the charts
    "Partidas",
    "Fecha",
    "Inicio",
    "Duraci\xf3n (min.)",
    "Jugadores",
    "Nombre",
    "Derribos",
    "Puntos",
    "Derribos enemigos",
    "Derribos amigos",
    "Precisi\xf3n (%)",
    "Balas",
    "Aire",
    "Cohetes",
    "Bombas",
    "Impactos por derribo",
    "Aviones",
    "Aviones en tierra",
    "Tanques",
    "Veh\xedculos",
    "Artiller\xeda",
    "Antia\xe9reos",
    "Trenes",
    "Barcos",
    "Puntos a lo largo de la partida",
    "Aviones enemigos derribados a lo largo de la partida",
    "Puntos por partida",
    "An\xe1lisis de",
    "Total",
    "No se encontr\xf3 ninguna sesi\xf3n de juego en este archivo.",
    "El juego escribe sesiones solo despu\xe9s de que aeroTALLY lo haya preparado y el juego se haya iniciado una vez.",
    "Radio",
    # the File menu's refresh
    "A&ctualizar",
    "Actualizar a&utom\xe1ticamente",
    # the view's tabs: a player's score panel and the chart of his score
    "&Puntos",
    "E&voluci\xf3n",
    # the event log: its menu entry, the kill feed's node, tab and columns, the fates, the player's
    # fights, the window's title and why nothing was tied
    "Abrir registro de &eventos...",
    "Derribos",
    "&Derribos",
    "Hora",
    "Derribado",
    "por",
    "compartido",
    "Tripulaci\xf3n",
    "s\xed",
    "salt\xf3 en paraca\xeddas",
    "capturado",
    "muerto",
    "Derrib\xf3 a:",
    "Fue derribado por:",
    "Registro de eventos",
    "Los relojes del registro de eventos y del archivo log no coinciden: ninguna misi\xf3n asignada",
    "El registro de eventos cuenta en tiempo de juego: ninguna misi\xf3n asignada",
    "Misiones fuera de sesi\xf3n",
    "Leyendo el registro de eventos...",
]

# File name (as the language window lists it), the language's own name, its texts.
LANGUAGES = [
    ("English", "English", ENGLISH),
    ("Francais", "Fran\xe7ais", FRENCH),
    ("Espan\xf4l", "Espa\xf1ol", SPANISH),
]


def write_language_file(file_name, own_name, texts):
    assert len(texts) == TEXT_COUNT - 1, (file_name, len(texts))
    assert texts[2] == "-" and texts[10].startswith("&") and not texts[14].endswith("!")
    lines = ["[LANGUAGE]", "LANGUAGE=" + own_name, "", "[LENGTH]", "LENGTH=%d" % len(texts), "", "[TEXT]"]
    lines += ["%d=%s" % (key, text) for key, text in enumerate(texts)]
    # The program names its files in Windows-1252; on disk the name is UTF-8.
    (PROGRAM_DIR / file_name).write_bytes("".join(line + "\r\n" for line in lines).encode("cp1252"))


def main():
    PROGRAM_DIR.mkdir(parents=True, exist_ok=True)
    for file_name, own_name, texts in LANGUAGES:
        write_language_file(file_name, own_name, texts)


if __name__ == "__main__":
    main()
