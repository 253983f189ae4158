#!/usr/bin/env python3
"""Writes the installed default configuration and the ten sample files into install/.

The samples of one family (pipe and caret, pipe and unit separator ...) come from one table
here, so the variants never drift apart, and the INI files name exactly the record types,
themes and field types this script defines. Colours are written in the editor's layout
0x00BBGGRR as six hexadecimal digits, so the digits read blue, green, red; every colour below
is given as an ordinary RGB value and converted in one place (bgr()).

Run it from anywhere: python3 scripts/make-defaults.py
"""
import colorsys
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install")
SAMPLES = os.path.join(ROOT, "Samples")


def write(path, lines):
    """UTF-8 without byte-order mark, CR LF line ends, a line end after the last line."""
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


# ---------------------------------------------------------------- colours and styles

def bgr(rgb):
    """RGB 0xRRGGBB -> the stored text of 0x00BBGGRR."""
    r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF
    return "%06X" % ((b << 16) | (g << 8) | r)


def hsl(h, s, l):
    r, g, b = colorsys.hls_to_rgb(h / 360.0, l, s)
    return (round(r * 255) << 16) | (round(g * 255) << 8) | round(b * 255)


def luminance(rgb):
    def channel(v):
        c = v / 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    return (0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
            0.0722 * channel(rgb & 0xFF))


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def legible(back, fore, target=5.0):
    """Darkens (on a light back) or lightens (on a dark back) fore until the contrast ratio
    reaches target, keeping its hue."""
    r, g, b = (fore >> 16) & 0xFF, (fore >> 8) & 0xFF, fore & 0xFF
    h, l, s = colorsys.rgb_to_hls(r / 255.0, g / 255.0, b / 255.0)
    step = -0.01 if luminance(back) > 0.2 else 0.01
    while contrast(back, fore) < target and 0.0 < l < 1.0:
        l = min(1.0, max(0.0, l + step))
        rr, gg, bb = colorsys.hls_to_rgb(h, l, s)
        fore = (round(rr * 255) << 16) | (round(gg * 255) << 8) | round(bb * 255)
    return fore


def style(back, fore, bold=0, italic=0):
    return "%s %s %d%d" % (bgr(back), bgr(legible(back, fore)), bold, italic)


# A theme: rotating styles from hues (light tinted back, dark saturated fore) plus its
# end-of-line style. Each entry of `hues` is (hue, bold).
def light_theme(hues, back_l=0.93, back_s=0.85, fore_l=0.28, fore_s=0.85, eol=None):
    styles = [style(hsl(h, back_s, back_l), hsl(h, fore_s, fore_l), bold) for h, bold in hues]
    return (eol or style(0xF0F0F0, 0x707070, 0, 1)), styles


def dark_theme(hues):
    back = 0x1C2230
    styles = [style(back, hsl(h, 0.80, 0.70), bold) for h, bold in hues]
    return style(0x2A3142, 0x9AA3B5, 0, 1), styles


THEMES = [
    ("Spectrum", light_theme([(0, 0), (28, 0), (50, 0), (120, 0), (185, 0), (220, 0), (275, 0)])),
    ("Spring", light_theme([(95, 0), (335, 0), (52, 0), (165, 0), (290, 0), (75, 0)],
                           back_l=0.94, eol=style(0xF4F8F0, 0x7F8F73, 0, 1))),
    ("Autumn", light_theme([(12, 0), (30, 0), (45, 0), (70, 0), (350, 0), (22, 1)],
                           back_s=0.70, fore_s=0.75, eol=style(0xF6F0E8, 0x8A7560, 0, 1))),
    ("Ocean", light_theme([(200, 0), (185, 0), (232, 0), (170, 0), (212, 0), (250, 0),
                           (192, 0), (222, 0)],
                          eol=style(0xEEF4F8, 0x6A8294, 0, 1))),
    ("Earth", light_theme([(30, 0), (90, 0), (15, 0), (50, 0), (140, 0), (5, 0)],
                          back_s=0.45, fore_s=0.60, back_l=0.91,
                          eol=style(0xF1EEE8, 0x857A6A, 0, 1))),
    ("Slate", light_theme([(210, 1), (200, 0), (220, 0), (190, 0), (230, 0)],
                          back_s=0.18, fore_s=0.30, back_l=0.88, fore_l=0.22,
                          eol=style(0xE6E9EC, 0x5E6A75, 0, 1))),
    ("Midnight", dark_theme([(355, 0), (30, 0), (52, 0), (110, 0), (180, 0), (215, 0),
                             (265, 0), (320, 0)])),
]

FIELD_TYPES = [
    ("Date", style(0xE3F0FC, 0x0B4F8A, 0, 0)),
    ("Duration", style(0xFFF1DC, 0x8A4B00, 0, 0)),
    ("Person", style(0xF3E8FF, 0x5B2A86, 1, 0)),
    ("Number", style(0xE2F5EF, 0x00594A, 0, 0)),
    ("Latin Name", style(0xEEF7E4, 0x1F5A1A, 1, 1)),
    ("Amount", style(0xE8F5E9, 0x1B5E20, 0, 0)),
]

# ---------------------------------------------------------------- Apollo missions
# Crewed Apollo flights. Dates are UTC; durations launch to splashdown.
# (mission, launch, vehicle, pad, CM, LM, destination, duration, splashdown, ship,
#  crew [(position, name, born, walked)], landing or None, note)
CDR, CMP, LMP = "Commander", "Command Module Pilot", "Lunar Module Pilot"
APOLLO = [
    ("Apollo 7", "1968-10-11", "Saturn IB", "LC-34", "(unnamed)", "(none)", "Earth orbit",
     "10d 20h 09m 03s", "1968-10-22", "USS Essex",
     [(CDR, "Walter M. Schirra Jr.", 1923), (CMP, "Donn F. Eisele", 1930),
      (LMP, "R. Walter Cunningham", 1932)], None,
     "First crewed Apollo flight; first live television broadcast from an American spacecraft"),
    ("Apollo 8", "1968-12-21", "Saturn V", "LC-39A", "(unnamed)", "(none)", "Lunar orbit",
     "6d 03h 00m 42s", "1968-12-27", "USS Yorktown",
     [(CDR, "Frank Borman", 1928), (CMP, "James A. Lovell Jr.", 1928),
      (LMP, "William A. Anders", 1933)], None,
     "First crewed flight to the Moon; ten lunar orbits; Earthrise photographed by William Anders"),
    ("Apollo 9", "1969-03-03", "Saturn V", "LC-39A", "Gumdrop", "Spider", "Earth orbit",
     "10d 01h 00m 54s", "1969-03-13", "USS Guadalcanal",
     [(CDR, "James A. McDivitt", 1929), (CMP, "David R. Scott", 1932),
      (LMP, "Russell L. Schweickart", 1935)], None,
     "First crewed flight of the Lunar Module; rendezvous and docking tested in Earth orbit"),
    ("Apollo 10", "1969-05-18", "Saturn V", "LC-39B", "Charlie Brown", "Snoopy", "Lunar orbit",
     "8d 00h 03m 23s", "1969-05-26", "USS Princeton",
     [(CDR, "Thomas P. Stafford", 1930), (CMP, "John W. Young", 1930),
      (LMP, "Eugene A. Cernan", 1934)], None,
     "Dress rehearsal for the landing; Snoopy descended toward the surface and returned"),
    ("Apollo 11", "1969-07-16", "Saturn V", "LC-39A", "Columbia", "Eagle", "Lunar landing",
     "8d 03h 18m 35s", "1969-07-24", "USS Hornet",
     [(CDR, "Neil A. Armstrong", 1930), (CMP, "Michael Collins", 1930),
      (LMP, "Edwin E. Aldrin Jr.", 1930)],
     ("Mare Tranquillitatis", "0.67 N", "23.47 E", "1969-07-20", "21h 36m", 1),
     "First crewed landing on the Moon"),
    ("Apollo 12", "1969-11-14", "Saturn V", "LC-39A", "Yankee Clipper", "Intrepid",
     "Lunar landing", "10d 04h 36m 24s", "1969-11-24", "USS Hornet",
     [(CDR, "Charles Conrad Jr.", 1930), (CMP, "Richard F. Gordon Jr.", 1929),
      (LMP, "Alan L. Bean", 1932)],
     ("Oceanus Procellarum", "3.01 S", "23.42 W", "1969-11-19", "31h 31m", 2),
     "Precision landing beside the Surveyor 3 probe; struck by lightning during launch"),
    ("Apollo 13", "1970-04-11", "Saturn V", "LC-39A", "Odyssey", "Aquarius",
     "Lunar flyby (landing aborted)", "5d 22h 54m 41s", "1970-04-17", "USS Iwo Jima",
     [(CDR, "James A. Lovell Jr.", 1928), (CMP, "John L. Swigert Jr.", 1931),
      (LMP, "Fred W. Haise Jr.", 1933)], None,
     "Oxygen tank failure on the way out; the Lunar Module served as a lifeboat"),
    ("Apollo 14", "1971-01-31", "Saturn V", "LC-39A", "Kitty Hawk", "Antares", "Lunar landing",
     "9d 00h 01m 58s", "1971-02-09", "USS New Orleans",
     [(CDR, "Alan B. Shepard Jr.", 1923), (CMP, "Stuart A. Roosa", 1933),
      (LMP, "Edgar D. Mitchell", 1930)],
     ("Fra Mauro", "3.65 S", "17.47 W", "1971-02-05", "33h 31m", 2),
     "Landed at the site planned for Apollo 13; Alan Shepard hit golf balls on the Moon"),
    ("Apollo 15", "1971-07-26", "Saturn V", "LC-39A", "Endeavour", "Falcon", "Lunar landing",
     "12d 07h 11m 53s", "1971-08-07", "USS Okinawa",
     [(CDR, "David R. Scott", 1932), (CMP, "Alfred M. Worden", 1932),
      (LMP, "James B. Irwin", 1930)],
     ("Hadley-Apennine", "26.13 N", "3.63 E", "1971-07-30", "66h 55m", 3),
     "First Lunar Roving Vehicle; first of the extended J missions"),
    ("Apollo 16", "1972-04-16", "Saturn V", "LC-39A", "Casper", "Orion", "Lunar landing",
     "11d 01h 51m 05s", "1972-04-27", "USS Ticonderoga",
     [(CDR, "John W. Young", 1930), (CMP, "Thomas K. Mattingly II", 1936),
      (LMP, "Charles M. Duke Jr.", 1935)],
     ("Descartes Highlands", "8.97 S", "15.50 E", "1972-04-21", "71h 02m", 3),
     "First landing in the lunar highlands"),
    ("Apollo 17", "1972-12-07", "Saturn V", "LC-39A", "America", "Challenger", "Lunar landing",
     "12d 13h 51m 59s", "1972-12-19", "USS Ticonderoga",
     [(CDR, "Eugene A. Cernan", 1934), (CMP, "Ronald E. Evans", 1933),
      (LMP, "Harrison H. Schmitt", 1935)],
     ("Taurus-Littrow", "20.19 N", "30.77 E", "1972-12-11", "75h 00m", 3),
     "Last crewed lunar landing; first night launch of a Saturn V; Schmitt the first geologist on the Moon"),
]


def apollo_rows():
    rows = [["HDR", "Apollo Missions - Crewed", "Crewed flights of the Apollo program 1968-1972",
             "Dates in UTC; durations from launch to splashdown", "NASA mission records"]]
    crew_count = landing_count = 0
    for (name, launch, vehicle, pad, cm, lm, dest, duration, splash, ship, crew, landing,
         note) in APOLLO:
        rows.append(["MSN", name, launch, vehicle, pad, cm, lm, dest, duration, splash, ship])
        for position, person, born in crew:
            walked = "Yes" if landing and position != CMP else "No"
            rows.append(["CRW", name, position, person, str(born), walked])
            crew_count += 1
        if landing:
            site, lat, lon, date, stay, walks = landing
            rows.append(["LND", name, site, lat, lon, date, stay, str(walks)])
            landing_count += 1
        rows.append(["NTE", name, note])
    rows.append(["TRL", str(len(APOLLO)), str(crew_count), str(landing_count), str(len(APOLLO))])
    return rows


APOLLO_TYPES = [
    ("Header", "HDR", "Record,Title,Scope,Conventions,Source", "Slate"),
    ("Mission", "MSN", "Record,Mission,Launch Date:Date,Launch Vehicle,Launch Complex,"
     "Command Module,Lunar Module,Destination,Duration:Duration,Splashdown:Date,Recovery Ship",
     ""),
    ("Crew Member", "CRW", "Record,Mission,Position,Astronaut:Person,Born,Walked on the Moon", ""),
    ("Lunar Landing", "LND", "Record,Mission,Landing Site,Latitude,Longitude,Landing Date:Date,"
     "Surface Stay,Moonwalks", ""),
    ("Mission Note", "NTE", "Record,Mission,Note", ""),
    ("Trailer", "TRL", "Record,Missions:Number,Crew Records:Number,Lunar Landings:Number,"
     "Notes:Number", "Slate"),
]

# ---------------------------------------------------------------- planets and moons
# Semi-major axes from JPL's mean orbital elements (J2000), equatorial diameters.
# (name, class, a [AU], period [years], diameter [km], mass [Earth = 1], discovered, by)
PLANETS = [
    ("Mercury", "Terrestrial", "0.387", "0.241", "4879", "0.055", "Antiquity", "(known since antiquity)", []),
    ("Venus", "Terrestrial", "0.723", "0.615", "12104", "0.815", "Antiquity", "(known since antiquity)", []),
    ("Earth", "Terrestrial", "1.000", "1.000", "12756", "1.000", "-", "-",
     [("Moon", "3475", "27.322", "Prehistory", "-")]),
    ("Mars", "Terrestrial", "1.524", "1.881", "6792", "0.107", "Antiquity", "(known since antiquity)",
     [("Phobos", "22.2", "0.319", "1877", "Asaph Hall"),
      ("Deimos", "12.4", "1.263", "1877", "Asaph Hall")]),
    ("Jupiter", "Gas giant", "5.203", "11.86", "142984", "317.8", "Antiquity", "(known since antiquity)",
     [("Io", "3643", "1.769", "1610", "Galileo Galilei"),
      ("Europa", "3122", "3.551", "1610", "Galileo Galilei"),
      ("Ganymede", "5268", "7.155", "1610", "Galileo Galilei"),
      ("Callisto", "4821", "16.689", "1610", "Galileo Galilei"),
      ("Amalthea", "167", "0.498", "1892", "Edward Emerson Barnard"),
      ("Himalia", "140", "250.6", "1904", "Charles Dillon Perrine")]),
    ("Saturn", "Gas giant", "9.537", "29.46", "120536", "95.2", "Antiquity", "(known since antiquity)",
     [("Mimas", "396", "0.942", "1789", "William Herschel"),
      ("Enceladus", "504", "1.370", "1789", "William Herschel"),
      ("Tethys", "1062", "1.888", "1684", "Giovanni Domenico Cassini"),
      ("Dione", "1123", "2.737", "1684", "Giovanni Domenico Cassini"),
      ("Rhea", "1528", "4.518", "1672", "Giovanni Domenico Cassini"),
      ("Titan", "5150", "15.945", "1655", "Christiaan Huygens"),
      ("Hyperion", "270", "21.28", "1848", "William Cranch Bond; George Bond; William Lassell"),
      ("Iapetus", "1469", "79.32", "1671", "Giovanni Domenico Cassini")]),
    ("Uranus", "Ice giant", "19.189", "84.01", "51118", "14.5", "1781", "William Herschel",
     [("Miranda", "472", "1.413", "1948", "Gerard Kuiper"),
      ("Ariel", "1158", "2.520", "1851", "William Lassell"),
      ("Umbriel", "1169", "4.144", "1851", "William Lassell"),
      ("Titania", "1577", "8.706", "1787", "William Herschel"),
      ("Oberon", "1523", "13.463", "1787", "William Herschel")]),
    ("Neptune", "Ice giant", "30.070", "164.8", "49528", "17.1", "1846", "Johann Gottfried Galle",
     [("Triton", "2707", "5.877", "1846", "William Lassell"),
      ("Nereid", "357", "360.1", "1949", "Gerard Kuiper"),
      ("Proteus", "420", "1.122", "1989", "Voyager 2 imaging team")]),
]
DWARFS = [
    ("Ceres", "Dwarf planet (asteroid belt)", "2.77", "4.60", "964", "0.00016", "1801",
     "Giuseppe Piazzi", []),
    ("Pluto", "Dwarf planet (Kuiper belt)", "39.48", "247.9", "2377", "0.0022", "1930",
     "Clyde Tombaugh",
     [("Charon", "1212", "6.387", "1978", "James W. Christy")]),
]


def planet_rows():
    rows = [["SYS", "Solar System", "Star: Sun", "Planets and dwarf planets with major moons",
             "Distances in astronomical units (AU); sizes in km"]]
    moons = 0
    for code, bodies in (("PLA", PLANETS), ("DWF", DWARFS)):
        for name, cls, a, period, diam, mass, year, by, satellites in bodies:
            rows.append([code, name, cls, a, period, diam, mass, year, by])
            for moon, mdiam, mperiod, myear, mby in satellites:
                rows.append(["MOO", name, moon, mdiam, mperiod, myear, mby])
                moons += 1
    rows.append(["END", str(len(PLANETS)), str(len(DWARFS)), str(moons)])
    return rows


BODY_FIELDS = ("Record,Name,Class,Semi-major Axis (AU),Orbital Period (years),"
               "Equatorial Diameter (km),Mass (Earth = 1),Discovered,Discoverer:Person")
PLANET_TYPES = [
    ("System", "SYS", "Record,System,Star,Contents,Units", "Slate"),
    ("Planet", "PLA", BODY_FIELDS, ""),
    ("Moon", "MOO", "Record,Orbits,Moon,Mean Diameter (km),Orbital Period (days),Discovered,"
     "Discoverer:Person", ""),
    ("Dwarf Planet", "DWF", BODY_FIELDS, "Autumn"),
    ("Summary", "END", "Record,Planets:Number,Dwarf Planets:Number,Moons Listed:Number", "Slate"),
]

# ---------------------------------------------------------------- geological regions
# Physiographic divisions and provinces of the contiguous United States (Fenneman), with
# notable features. Elevations in metres; empty where a height says nothing.
GEO = [
    (1, "Laurentian Upland", "Worn-down ancient crystalline shield; glacially scoured", [
        (1, "Superior Upland", "Minnesota; Wisconsin; Michigan", [
            ("Eagle Mountain", "Summit", "Minnesota", "701"),
            ("Mount Arvon", "Summit", "Michigan", "603")])]),
    (2, "Atlantic Plain", "Young sediments sloping gently to the sea", [
        (2, "Continental Shelf", "Submerged margin of the Atlantic and Gulf coasts", [
            ("Georges Bank", "Submarine bank", "Off Massachusetts", "")]),
        (3, "Coastal Plain", "Massachusetts to Texas", [
            ("Cape Hatteras", "Cape", "North Carolina", ""),
            ("Okefenokee Swamp", "Wetland", "Georgia; Florida", ""),
            ("Mississippi River Delta", "Delta", "Louisiana", "0")])]),
    (3, "Appalachian Highlands", "Old folded and faulted mountains and plateaus", [
        (4, "Piedmont", "Alabama to New York", [
            ("Stone Mountain", "Granite dome", "Georgia", "514")]),
        (5, "Blue Ridge", "Georgia to Pennsylvania", [
            ("Mount Mitchell", "Summit", "North Carolina", "2037"),
            ("Clingmans Dome", "Summit", "Tennessee", "2025")]),
        (6, "Valley and Ridge", "Alabama to New York", [
            ("Shenandoah Valley", "Valley", "Virginia", "")]),
        (7, "St. Lawrence Valley", "Northern New York", [
            ("Lake Champlain", "Lake", "New York; Vermont", "29")]),
        (8, "Appalachian Plateaus", "Alabama to New York", [
            ("Slide Mountain", "Summit", "New York", "1274")]),
        (9, "New England", "Connecticut to Maine", [
            ("Mount Washington", "Summit", "New Hampshire", "1917")]),
        (10, "Adirondack", "Northern New York", [
            ("Mount Marcy", "Summit", "New York", "1629")])]),
    (4, "Interior Plains", "Broad lowlands and plains on flat-lying rocks", [
        (11, "Interior Low Plateaus", "Alabama; Tennessee; Kentucky; Indiana", [
            ("Mammoth Cave", "Cave system", "Kentucky", "")]),
        (12, "Central Lowland", "Ohio to the Dakotas", [
            ("Driftless Area", "Unglaciated upland", "Wisconsin", "")]),
        (13, "Great Plains", "Montana to Texas", [
            ("Black Elk Peak", "Summit", "South Dakota", "2208"),
            ("Nebraska Sand Hills", "Dune field", "Nebraska", "")])]),
    (5, "Interior Highlands", "Dissected plateaus and folded ridges", [
        (14, "Ozark Plateaus", "Missouri; Arkansas; Oklahoma", [
            ("Taum Sauk Mountain", "Summit", "Missouri", "540")]),
        (15, "Ouachita", "Arkansas; Oklahoma", [
            ("Mount Magazine", "Summit", "Arkansas", "839")])]),
    (6, "Rocky Mountain System", "Young high mountains and intermontane basins", [
        (16, "Southern Rocky Mountains", "Wyoming; Colorado; New Mexico", [
            ("Mount Elbert", "Summit", "Colorado", "4401"),
            ("Pikes Peak", "Summit", "Colorado", "4302")]),
        (17, "Wyoming Basin", "Wyoming; Colorado", [
            ("Great Divide Basin", "Endorheic basin", "Wyoming", "")]),
        (18, "Middle Rocky Mountains", "Wyoming; Montana; Idaho; Utah", [
            ("Grand Teton", "Summit", "Wyoming", "4199"),
            ("Yellowstone Caldera", "Caldera", "Wyoming", "")]),
        (19, "Northern Rocky Mountains", "Montana; Idaho; Washington", [
            ("Borah Peak", "Summit", "Idaho", "3859")])]),
    (7, "Intermontane Plateaus", "Plateaus and block-faulted basins between the ranges", [
        (20, "Columbia Plateau", "Washington; Oregon; Idaho", [
            ("Snake River Plain", "Volcanic plain", "Idaho", ""),
            ("Palouse", "Loess hills", "Washington; Idaho", "")]),
        (21, "Colorado Plateaus", "Arizona; Utah; Colorado; New Mexico", [
            ("Grand Canyon", "Canyon", "Arizona", ""),
            ("Humphreys Peak", "Summit", "Arizona", "3852")]),
        (22, "Basin and Range", "Oregon to Texas", [
            ("Wheeler Peak", "Summit", "Nevada", "3982"),
            ("Great Salt Lake", "Salt lake", "Utah", "1280"),
            ("Badwater Basin", "Depression", "California", "-86")])]),
    (8, "Pacific Mountain System", "Young volcanic and folded ranges along the Pacific", [
        (23, "Cascade-Sierra Mountains", "Washington; Oregon; California", [
            ("Mount Rainier", "Stratovolcano", "Washington", "4392"),
            ("Crater Lake", "Caldera lake", "Oregon", ""),
            ("Mount Whitney", "Summit", "California", "4421")]),
        (24, "Pacific Border", "Washington; Oregon; California", [
            ("Mount Olympus", "Summit", "Washington", "2432"),
            ("Central Valley", "Valley", "California", "")]),
        (25, "Lower Californian", "Southern California", [
            ("San Jacinto Peak", "Summit", "California", "3302")])]),
]


def geo_rows():
    rows = [["HDR", "Physiographic Regions of the Contiguous United States",
             "After N. M. Fenneman's divisions and provinces",
             "Divisions > Provinces > Features", "Elevations in metres above sea level"]]
    for number, division, character, provinces in GEO:
        rows.append(["DIV", str(number), division, str(len(provinces)), character])
        for pnumber, province, extent, features in provinces:
            rows.append(["PRV", str(pnumber), province, division, extent])
            for feature, kind, state, elevation in features:
                rows.append(["FTR", feature, kind, province, state, elevation])
    return rows


GEO_TYPES = [
    ("Header", "HDR", "Record,Title,Source,Structure,Units", "Slate"),
    ("Division", "DIV", "Record,Division No.,Division,Provinces:Number,Character", "Slate"),
    ("Province", "PRV", "Record,Province No.,Province,Division,Extent", ""),
    ("Feature", "FTR", "Record,Feature,Kind,Province,State,Elevation (m):Number", ""),
]

# ---------------------------------------------------------------- Linnaeus taxonomy
# Animals as ranked in Systema Naturae, 10th edition (1758); plants by the sexual system of
# Species Plantarum (1753); the mineral kingdom as in the 1st edition (1735). Species: (binomial
# as published, common name, current name).
SN, SP = "Systema Naturae 10th ed. (1758)", "Species Plantarum (1753)"
SN1 = "Systema Naturae 1st ed. (1735)"
LINNAEUS = [
    ("Regnum Animale", "Animal kingdom", SN, "1758", [
        ("Mammalia", "Mammals", [
            ("Primates", "Humans; apes; lemurs; bats", [
                ("Homo", "Humans", [("Homo sapiens", "Human", "")]),
                ("Lemur", "Lemurs", [("Lemur catta", "Ring-tailed lemur", "")]),
                ("Vespertilio", "Bats", [("Vespertilio murinus", "Parti-coloured bat", "")])]),
            ("Bruta", "Toothless or few-toothed mammals", [
                ("Elephas", "Elephants", [("Elephas maximus", "Asian elephant", "")]),
                ("Trichechus", "Manatees", [("Trichechus manatus", "West Indian manatee", "")]),
                ("Bradypus", "Sloths", [("Bradypus tridactylus", "Pale-throated sloth", "")]),
                ("Myrmecophaga", "Anteaters", [("Myrmecophaga tridactyla", "Giant anteater", "")])]),
            ("Ferae", "Beasts of prey", [
                ("Phoca", "Seals", [("Phoca vitulina", "Harbour seal", "")]),
                ("Canis", "Dogs", [("Canis lupus", "Grey wolf", ""),
                                   ("Canis familiaris", "Domestic dog", "Canis lupus familiaris"),
                                   ("Canis vulpes", "Red fox", "Vulpes vulpes")]),
                ("Felis", "Cats", [("Felis catus", "Domestic cat", ""),
                                   ("Felis leo", "Lion", "Panthera leo"),
                                   ("Felis tigris", "Tiger", "Panthera tigris")]),
                ("Mustela", "Weasels", [("Mustela erminea", "Stoat", "")]),
                ("Ursus", "Bears", [("Ursus arctos", "Brown bear", "")])]),
            ("Bestiae", "Beasts", [
                ("Sus", "Pigs", [("Sus scrofa", "Wild boar", "")]),
                ("Dasypus", "Armadillos", [("Dasypus novemcinctus", "Nine-banded armadillo", "")]),
                ("Erinaceus", "Hedgehogs", [("Erinaceus europaeus", "European hedgehog", "")]),
                ("Talpa", "Moles", [("Talpa europaea", "European mole", "")]),
                ("Sorex", "Shrews", [("Sorex araneus", "Common shrew", "")]),
                ("Didelphis", "Opossums", [("Didelphis marsupialis", "Common opossum", "")])]),
            ("Glires", "Gnawing mammals", [
                ("Rhinoceros", "Rhinoceroses", [("Rhinoceros unicornis", "Indian rhinoceros", "")]),
                ("Hystrix", "Porcupines", [("Hystrix cristata", "Crested porcupine", "")]),
                ("Lepus", "Hares", [("Lepus timidus", "Mountain hare", "")]),
                ("Castor", "Beavers", [("Castor fiber", "Eurasian beaver", "")]),
                ("Mus", "Mice and rats", [("Mus musculus", "House mouse", "")]),
                ("Sciurus", "Squirrels", [("Sciurus vulgaris", "Red squirrel", "")])]),
            ("Pecora", "Cattle and other ruminants", [
                ("Camelus", "Camels", [("Camelus dromedarius", "Dromedary", ""),
                                       ("Camelus bactrianus", "Bactrian camel", "")]),
                ("Cervus", "Deer", [("Cervus elaphus", "Red deer", "")]),
                ("Capra", "Goats", [("Capra hircus", "Domestic goat", "Capra aegagrus hircus")]),
                ("Ovis", "Sheep", [("Ovis aries", "Domestic sheep", "")]),
                ("Bos", "Cattle", [("Bos taurus", "Cattle", "")])]),
            ("Belluae", "Large hoofed beasts", [
                ("Equus", "Horses", [("Equus caballus", "Horse", "Equus ferus caballus"),
                                     ("Equus asinus", "Donkey", "Equus africanus asinus")]),
                ("Hippopotamus", "Hippopotamuses",
                 [("Hippopotamus amphibius", "Hippopotamus", "")])]),
            ("Cete", "Whales", [
                ("Monodon", "Narwhals", [("Monodon monoceros", "Narwhal", "")]),
                ("Balaena", "Right whales", [("Balaena mysticetus", "Bowhead whale", "")]),
                ("Physeter", "Sperm whales", [("Physeter catodon", "Sperm whale",
                                               "Physeter macrocephalus")]),
                ("Delphinus", "Dolphins", [("Delphinus delphis", "Common dolphin", ""),
                                           ("Delphinus orca", "Orca", "Orcinus orca")])])]),
        ("Aves", "Birds", [
            ("Accipitres", "Birds of prey", [
                ("Vultur", "Vultures", [("Vultur gryphus", "Andean condor", "")]),
                ("Falco", "Falcons and hawks", [("Falco tinnunculus", "Common kestrel", "")]),
                ("Strix", "Owls", [("Strix aluco", "Tawny owl", ""),
                                   ("Strix scandiaca", "Snowy owl", "Bubo scandiacus")]),
                ("Lanius", "Shrikes", [("Lanius excubitor", "Great grey shrike", "")])]),
            ("Picae", "Crows; woodpeckers and allies", [
                ("Corvus", "Crows", [("Corvus corax", "Common raven", "")]),
                ("Cuculus", "Cuckoos", [("Cuculus canorus", "Common cuckoo", "")]),
                ("Picus", "Woodpeckers", [("Picus viridis", "European green woodpecker", "")])]),
            ("Anseres", "Waterfowl", [
                ("Anas", "Ducks; geese; swans", [("Anas platyrhynchos", "Mallard", ""),
                                                 ("Anas cygnus", "Whooper swan", "Cygnus cygnus")]),
                ("Mergus", "Mergansers", [("Mergus merganser", "Goosander", "")]),
                ("Pelecanus", "Pelicans", [("Pelecanus onocrotalus", "Great white pelican", "")])]),
            ("Grallae", "Waders", [
                ("Ardea", "Herons and cranes", [("Ardea cinerea", "Grey heron", "")]),
                ("Scolopax", "Snipes and woodcocks", [("Scolopax rusticola", "Eurasian woodcock", "")])]),
            ("Gallinae", "Fowl", [
                ("Pavo", "Peafowl", [("Pavo cristatus", "Indian peafowl", "")]),
                ("Meleagris", "Turkeys", [("Meleagris gallopavo", "Wild turkey", "")]),
                ("Phasianus", "Pheasants", [("Phasianus colchicus", "Common pheasant", ""),
                                            ("Phasianus gallus", "Red junglefowl", "Gallus gallus")]),
                ("Tetrao", "Grouse", [("Tetrao urogallus", "Western capercaillie", "")])]),
            ("Passeres", "Perching birds and pigeons", [
                ("Columba", "Pigeons", [("Columba palumbus", "Common wood pigeon", "")]),
                ("Alauda", "Larks", [("Alauda arvensis", "Eurasian skylark", "")]),
                ("Turdus", "Thrushes", [("Turdus merula", "Common blackbird", "")]),
                ("Fringilla", "Finches and sparrows",
                 [("Fringilla coelebs", "Common chaffinch", ""),
                  ("Fringilla domestica", "House sparrow", "Passer domesticus")]),
                ("Hirundo", "Swallows", [("Hirundo rustica", "Barn swallow", "")])])]),
        ("Amphibia", "Reptiles; amphibians; sharks and rays", [
            ("Reptiles", "Four-legged amphibians", [
                ("Testudo", "Tortoises and turtles", [("Testudo graeca", "Spur-thighed tortoise", "")]),
                ("Draco", "Flying lizards", [("Draco volans", "Flying dragon", "")]),
                ("Lacerta", "Lizards", [("Lacerta agilis", "Sand lizard", "")]),
                ("Rana", "Frogs", [("Rana temporaria", "Common frog", "")])]),
            ("Serpentes", "Snakes", [
                ("Crotalus", "Rattlesnakes", [("Crotalus horridus", "Timber rattlesnake", "")]),
                ("Boa", "Boas", [("Boa constrictor", "Boa constrictor", "")]),
                ("Coluber", "Colubrid snakes and vipers", [("Coluber berus", "Common European adder",
                                                           "Vipera berus")]),
                ("Anguis", "Slow worms", [("Anguis fragilis", "Slow worm", "")])]),
            ("Nantes", "Swimming amphibians", [
                ("Petromyzon", "Lampreys", [("Petromyzon marinus", "Sea lamprey", "")]),
                ("Raja", "Rays", [("Raja clavata", "Thornback ray", "")]),
                ("Squalus", "Sharks", [("Squalus acanthias", "Spiny dogfish", "")])])]),
        ("Pisces", "Fishes", [
            ("Apodes", "Fishes without ventral fins", [
                ("Muraena", "Eels", [("Muraena anguilla", "European eel", "Anguilla anguilla")])]),
            ("Jugulares", "Ventral fins before the pectorals", [
                ("Gadus", "Cods", [("Gadus morhua", "Atlantic cod", "")])]),
            ("Thoracici", "Ventral fins below the pectorals", [
                ("Perca", "Perches", [("Perca fluviatilis", "European perch", "")])]),
            ("Abdominales", "Ventral fins behind the pectorals", [
                ("Salmo", "Salmon and trout", [("Salmo salar", "Atlantic salmon", "")]),
                ("Esox", "Pikes", [("Esox lucius", "Northern pike", "")]),
                ("Cyprinus", "Carps", [("Cyprinus carpio", "Common carp", "")]),
                ("Clupea", "Herrings", [("Clupea harengus", "Atlantic herring", "")])])]),
        ("Insecta", "Insects", [
            ("Coleoptera", "Beetles", [
                ("Scarabaeus", "Scarabs", [("Scarabaeus cervus", "Stag beetle", "Lucanus cervus")]),
                ("Coccinella", "Ladybirds", [("Coccinella septempunctata", "Seven-spot ladybird", "")])]),
            ("Lepidoptera", "Butterflies and moths", [
                ("Papilio", "Butterflies", [("Papilio machaon", "Old World swallowtail", "")])]),
            ("Hymenoptera", "Bees; wasps; ants", [
                ("Apis", "Bees", [("Apis mellifera", "Western honey bee", "")])]),
            ("Diptera", "Two-winged flies", [
                ("Musca", "Flies", [("Musca domestica", "Housefly", "")])])]),
        ("Vermes", "Worms and other invertebrates", [
            ("Intestina", "Simple worms", [
                ("Lumbricus", "Earthworms", [("Lumbricus terrestris", "Common earthworm", "")]),
                ("Hirudo", "Leeches", [("Hirudo medicinalis", "Medicinal leech", "")])]),
            ("Mollusca", "Soft-bodied animals", [
                ("Sepia", "Cuttlefish", [("Sepia officinalis", "Common cuttlefish", "")])]),
            ("Testacea", "Shelled animals", [
                ("Helix", "Snails", [("Helix pomatia", "Roman snail", "")])])])]),
    ("Regnum Vegetabile", "Plant kingdom", SP, "1753", [
        ("Triandria", "Three stamens", [
            ("Monogynia", "One pistil", [
                ("Crocus", "Crocuses", [("Crocus sativus", "Saffron crocus", "")]),
                ("Iris", "Irises", [("Iris germanica", "Bearded iris", "")])]),
            ("Digynia", "Two pistils", [
                ("Triticum", "Wheats", [("Triticum aestivum", "Common wheat", "")]),
                ("Avena", "Oats", [("Avena sativa", "Common oat", "")])])]),
        ("Pentandria", "Five stamens", [
            ("Monogynia", "One pistil", [
                ("Nicotiana", "Tobacco", [("Nicotiana tabacum", "Cultivated tobacco", "")]),
                ("Solanum", "Nightshades", [("Solanum tuberosum", "Potato", "")]),
                ("Coffea", "Coffee", [("Coffea arabica", "Arabica coffee", "")])])]),
        ("Hexandria", "Six stamens", [
            ("Monogynia", "One pistil", [
                ("Tulipa", "Tulips", [("Tulipa gesneriana", "Garden tulip", "")]),
                ("Lilium", "Lilies", [("Lilium candidum", "Madonna lily", "")]),
                ("Allium", "Onions", [("Allium cepa", "Onion", "")])])]),
        ("Icosandria", "Twenty or more stamens on the calyx", [
            ("Pentagynia", "Five pistils", [
                ("Pyrus", "Pears and apples", [("Pyrus communis", "Pear", ""),
                                               ("Pyrus malus", "Apple", "Malus domestica")])]),
            ("Polygynia", "Many pistils", [
                ("Rosa", "Roses", [("Rosa canina", "Dog rose", "")])])]),
        ("Polyandria", "Many stamens on the receptacle", [
            ("Monogynia", "One pistil", [
                ("Papaver", "Poppies", [("Papaver somniferum", "Opium poppy", "")])])]),
        ("Tetradynamia", "Four long and two short stamens", [
            ("Siliquosa", "Long seed pods", [
                ("Brassica", "Cabbages", [("Brassica oleracea", "Wild cabbage", "")])])]),
        ("Diadelphia", "Stamens in two bundles", [
            ("Decandria", "Ten stamens", [
                ("Pisum", "Peas", [("Pisum sativum", "Pea", "")])])]),
        ("Monoecia", "Male and female flowers on one plant", [
            ("Polyandria", "Many stamens", [
                ("Quercus", "Oaks", [("Quercus robur", "English oak", "")])])]),
        ("Dioecia", "Male and female flowers on separate plants", [
            ("Diandria", "Two stamens", [
                ("Salix", "Willows", [("Salix alba", "White willow", "")])])]),
        ("Cryptogamia", "Hidden flowering", [
            ("Filices", "Ferns", [
                ("Polypodium", "Polypodies", [("Polypodium vulgare", "Common polypody", "")])])])]),
    ("Regnum Lapideum", "Mineral kingdom", SN1, "1735", [
        ("Petrae", "Rocks", []), ("Minerae", "Minerals", []), ("Fossilia", "Fossils", [])]),
]


def linnaeus_rows():
    rows = [["HDR", "Linnaean Taxonomy", "Carl Linnaeus",
             "Animals after Systema Naturæ 10th ed. (1758); plants after Species Plantarum (1753); "
             "minerals after Systema Naturæ 1st ed. (1735)",
             "Kingdom > Class > Order > Genus > Species"]]
    for kingdom, english, work, year, classes in LINNAEUS:
        rows.append(["KNG", kingdom, english, work])
        for cls, cls_english, orders in classes:
            rows.append(["CLS", cls, cls_english])
            for order, meaning, genera in orders:
                rows.append(["ORD", order, meaning])
                for genus, common, species in genera:
                    rows.append(["GEN", genus, common])
                    for binomial, name, current in species:
                        rows.append(["SPC", binomial, name, year, current or binomial])
    return rows


LINNAEUS_TYPES = [
    ("Header", "HDR", "Record,Title,Author,Sources,Ranks", "Slate"),
    ("Kingdom", "KNG", "Record,Kingdom:Latin Name,English Name,Ranked In", "Slate"),
    ("Class", "CLS", "Record,Class:Latin Name,Meaning", ""),
    ("Order", "ORD", "Record,Order:Latin Name,Meaning", ""),
    ("Genus", "GEN", "Record,Genus:Latin Name,Common Name", ""),
    ("Species", "SPC", "Record,Species:Latin Name,Common Name,Published,Current Name", ""),
]

# ---------------------------------------------------------------- the eight file types
# (section, label, stored delimiter, delimiter text, theme, record types, rows, file,
#  detection regex of line 1)
US = "\x1f"
FAMILIES = [
    ("FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)", "Apollo Missions - Crewed (Pipe)", "|", "|",
     "Spectrum", APOLLO_TYPES, apollo_rows, "ApolloMissions-pipe.dsv",
     r"HDR\|Apollo Missions - Crewed\|"),
    ("FT002_APOLLO_MISSIONS_-_CREWED_(CARET)", "Apollo Missions - Crewed (Caret)", "^", "^",
     "Autumn", APOLLO_TYPES, apollo_rows, "ApolloMissions-caret.dsv",
     r"HDR\^Apollo Missions - Crewed\^"),
    ("FT003_PLANETS_&_MOONS_(PIPE)", "Planets & Moons (Pipe)", "|", "|",
     "Ocean", PLANET_TYPES, planet_rows, "PlanetsMoons-pipe.dsv", r"SYS\|Solar System\|"),
    ("FT004_PLANETS_&_MOONS_(US)", "Planets & Moons (Unit Separator)", "<US>", US,
     "Spectrum", PLANET_TYPES, planet_rows, "PlanetsMoons-us.dsv", r"SYS\x1FSolar System\x1F"),
    ("FT005_GEOLOGICAL_REGIONS_(COMMA)", "Geological Regions (Comma)", ",", ",",
     "Earth", GEO_TYPES, geo_rows, "GeoRegions-comma.dsv", r"HDR,Physiographic Regions of the Contiguous United States,"),
    ("FT006_GEOLOGICAL_REGIONS_(2_COLONS)", "Geological Regions (2 Colons)", "::", "::",
     "Autumn", GEO_TYPES, geo_rows, "GeoRegions-dcolon.dsv", r"HDR::Physiographic Regions of the Contiguous United States::"),
    ("FT007_LINNAEUS_TAXONOMY_(PIPE)", "Linnaeus Taxonomy (Pipe)", "|", "|",
     "Spring", LINNAEUS_TYPES, linnaeus_rows, "Linaeus-pipe.dsv", r"HDR\|Linnaean Taxonomy\|"),
    ("FT008_LINNAEUS_TAXONOMY_(TILDE)", "Linnaeus Taxonomy (Tilde)", "~", "~",
     "Ocean", LINNAEUS_TYPES, linnaeus_rows, "Linaeus-tilde.dsv", r"HDR~Linnaean Taxonomy~"),
]

# A quoted CSV export as the world writes it: a header line naming the fields, then one record
# a row, text fields in double quotes, quoted commas, doubled quotes and an address over two
# lines. Its file type quotes with '"'; the header's names are the field labels.
QUOTED_SECTION = "FT009_CONTACTS_EXPORT_QUOTED_CSV"
QUOTED_LABEL = "Contacts Export (Quoted CSV)"
QUOTED_FILE = "Contacts-quoted.csv"
QUOTED_HEADER = ["Id", "Name", "Company", "Address", "Note", "Updated"]
QUOTED_LABELS = "Id,Name:Person,Company,Address,Note,Updated:Date"
QUOTED_ROWS = [
    ["1001", "Smith, John", "Acme Tools, Inc.", "12 Long Road, Springfield", 'Prefers "Johnny"', "2026-11-02"],
    ["1002", "Okafor, Ngozi", "Okafor & Daughters", "4 Harbour Street\nLagos", "Call before noon", "2026-11-05"],
    ["1003", "Lindqvist, Åsa", "Nordic Timber AB", "Storgatan 7, Umeå", "", "2026-11-09"],
    ["1004", "García, Luis", "Taller \"El Sol\"", "Calle Mayor 3\nMadrid", 'Said: "ship it, all of it"',
     "2026-11-12"],
    ["1005", "Chen, Wei", "Blue River Trading", "88 Canal Road, Suzhou", "Invoices in CNY, please", "2026-11-15"],
    ["1006", "Dubois, Marie", "Atelier Dubois", "2 Rue Haute, Lyon", "Two contacts:\nMarie and Paul",
     "2026-11-20"],
    ["1007", "Novak, Petr", "", "Na Příkopě 12, Praha", "No phone calls", "2026-11-24"],
    ["1008", "Singh, Priya", "Singh Logistics Ltd.", "Unit 5, Dock Lane, Leeds", '5" pipes, not 4"',
     "2026-11-29"],
]


def csv_field(value):
    """Quoted when it holds a comma, a quote or a line break, or is text; numbers and dates bare."""
    value = value.replace("\n", "\r\n")
    if value and (value[0].isdigit() or value == ""):
        if not any(c in value for c in ',"\r\n'):
            return value
    return '"' + value.replace('"', '""') + '"'


def write_quoted_sample():
    lines = [",".join(QUOTED_HEADER)]
    for row in QUOTED_ROWS:
        lines.append(",".join(csv_field(v) for v in row))
    # CR LF inside a quoted field too, as every line end of the installed files.
    write(os.path.join(SAMPLES, QUOTED_FILE), lines)


# ---------------------------------------------------------------- a bank statement (BAI2)
# A BAI2-like cash-management file: a file header 01, one group 02 of accounts 03 with their
# transactions 16, and trailers 49 (account), 98 (group) and 99 (file) that carry control
# totals and record counts. Amounts are in cents, as BAI2 writes them; "/" ends each record.
# One deliberate error: a transaction amount with a letter O typed for a zero, so that the
# field is marked and its account's control total cannot be computed.
BAI2_SECTION = "FT010_BANK_STATEMENT_(BAI2)"
BAI2_LABEL = "Bank Statement (BAI2)"
BAI2_FILE = "BankStatement-bai2.txt"
BAI2_HEADERS = ("01", "02")  # drawn in the header theme, as the other samples' headers
BAI2_TYPES = [  # (label, code, field labels, strict field count)
    ("File Header", "01", "Record Code,Sender,Receiver,Creation Date,Creation Time,File Id,"
     "Record Length,Block Size,Version", False),
    ("Group Header", "02", "Record Code,Ultimate Receiver,Originator,Group Status,As-of Date,"
     "As-of Time,Currency,As-of Date Modifier", False),
    ("Account", "03", "Record Code,Account Number,Currency,Type Code,Amount:Amount,Item Count,"
     "Funds Type", False),
    ("Transaction", "16", "Record Code,Type Code,Amount:Amount,Funds Type,Bank Reference,"
     "Customer Reference,Text", False),
    ("Account Trailer", "49", "Record Code,Account Control Total:Amount,Number of Records", True),
    ("Group Trailer", "98", "Record Code,Group Control Total:Amount,Number of Accounts,"
     "Number of Records", True),
    ("File Trailer", "99", "Record Code,File Control Total:Amount,Number of Groups,Number of Records",
     True),
]
# Each account's trailer: the sum of the amounts of its 03 and 16 records, and its lines; the
# group and file trailers add up the totals below them.
BAI2_FOLDS = [  # (header record type, priority, end record, checks)
    (1, 1, 7, "F2=sum(REC006.F2),F3=count(REC002),F4=count(*)"),
    (2, 2, 6, "F2=sum(REC005.F2),F3=count(REC003),F4=count(*)"),
    (3, 3, 5, "F2=sum(REC003.F5,REC004.F3),F3=count(*)"),
]
BAI2_ACCOUNTS = [  # (account, opening ledger in cents, [(type code, amount, bank ref, text)])
    ("0001234567", 1520000, [("195", 250000, "90001", "Incoming wire ACME TOOLS"),
                             ("475", 34550, "90002", "Cheque 1041"),
                             ("165", 120075, "90003", "ACH credit payroll refund"),
                             ("451", 9800, "90004", "ACH debit utilities")]),
    ("0007654321", 88000, [("195", 1200000, "90011", "Incoming wire NORDIC TIMBER"),
                           ("495", 400000, "90012", "Outgoing wire BLUE RIVER"),
                           ("399", 1250, "90013", "Service charge")]),
    ("0005550101", 0, [("174", 65000, "90021", "Lockbox deposit"),
                       ("475", 12345, "90022", "Cheque 1042")]),
]
BAI2_TYPO = ("0007654321", "90012", "40O000")  # account, bank reference, amount as written


def bai2_rows():
    rows = [["01", "BANKUS33", "ACMECORP", "261231", "0800", "1", "80", "", "2"],
            ["02", "ACMECORP", "BANKUS33", "1", "261231", "0800", "USD", "2"]]
    group_total, group_lines = 0, 0  # the lines of the accounts
    for account, ledger, items in BAI2_ACCOUNTS:
        rows.append(["03", account, "USD", "010", str(ledger), "", ""])
        total = ledger
        for code, amount, ref, text in items:
            written = BAI2_TYPO[2] if (account, ref) == BAI2_TYPO[:2] else str(amount)
            rows.append(["16", code, written, "0", ref, "", text])
            total += amount
        rows.append(["49", str(total), str(len(items) + 2)])
        group_total += total
        group_lines += len(items) + 2
    rows.append(["98", str(group_total), str(len(BAI2_ACCOUNTS)), str(group_lines + 2)])  # 02 and 98 too
    rows.append(["99", str(group_total), "1", str(group_lines + 4)])  # 01, 02, 98 and 99 too
    return rows


def write_bai2_sample():
    write(os.path.join(SAMPLES, BAI2_FILE), [",".join(row) + "/" for row in bai2_rows()])


def bai2_viewer_lines():
    lines = file_type_head(BAI2_SECTION, BAI2_LABEL, ",", "Earth", r"^01,[^,]*,[^,]*,\d{6},", len(BAI2_TYPES),
                           ["RecordEnd=/"])
    for i, (label, code, fields, strict) in enumerate(BAI2_TYPES):
        key = "REC%03d" % (i + 1)
        lines += [key + "_Label=" + label, key + "_Marker=" + marker_from_starts_with(code),
                  key + "_FieldLabels=" + fields]
        if code in BAI2_HEADERS:
            lines.append(key + "_Theme=Slate")
        if strict:
            lines.append(key + "_StrictFields=Y")
    return lines + [""]


def bai2_fold_lines(number):
    lines = ["[FS%03d]" % number, "FileType=" + BAI2_SECTION, "FileLabel=" + BAI2_LABEL, "FoldLevelAuto=Y",
             "HeaderRecords=" + ",".join("REC%03d" % b[0] for b in BAI2_FOLDS)]
    for header, priority, end, checks in BAI2_FOLDS:
        key = "REC%03d" % header
        lines += [key + "_Priority=%d" % priority, key + "_Recursive=N",
                  key + "_EndRecords=REC%03d" % end, key + "_Checks=" + checks]
    return lines + [""]


# Fold structures: header record types (1-based) with priority and end records.
FOLDS = {
    "Apollo": [(2, 1, [6])],
    "Planets": [(2, 1, [5]), (4, 1, [5])],
    "Geo": [(2, 1, []), (3, 2, [])],
    "Linnaeus": [(2, 1, []), (3, 2, []), (4, 3, []), (5, 4, [])],
}


def family_of(types):
    return {id(APOLLO_TYPES): "Apollo", id(PLANET_TYPES): "Planets", id(GEO_TYPES): "Geo",
            id(LINNAEUS_TYPES): "Linnaeus"}[id(types)]


def marker_from_starts_with(text):
    special = set("^$\\(){}[]<>.?*+,-|!:=")
    return "^" + "".join("\\" + c if c in special else c for c in text)


def write_samples():
    os.makedirs(SAMPLES, exist_ok=True)
    for section, label, stored, delim, theme, types, rows, name, regex in FAMILIES:
        lines = []
        for row in rows():
            for value in row:
                assert delim not in value, (name, value)
                assert "\r" not in value and "\n" not in value
            lines.append(delim.join(row))
        write(os.path.join(SAMPLES, name), lines)


def file_type_head(section, label, delimiter, theme, regex, record_types, extra=()):
    """A file type's section up to its record types: keys in the order the editor writes them."""
    return (["[%s]" % section, "FileLabel=" + label, "Delimiter=" + delimiter] + list(extra) +
            ["FileTheme=" + theme, "ADFT_Line_01=1", "ADFT_Regex_01=" + regex,
             "ADFT_Line_02=", "ADFT_Regex_02=", "ADFT_Line_03=", "ADFT_Regex_03=",
             "RecordTypes=" + ",".join("REC%03d" % (i + 1) for i in range(record_types))])


def write_viewer():
    lines = ["[Base]", "FileTypes=" + ",".join([f[0] for f in FAMILIES] + [QUOTED_SECTION, BAI2_SECTION]), ""]
    for section, label, stored, delim, theme, types, rows, name, regex in FAMILIES:
        lines += file_type_head(section, label, stored, theme, regex, len(types))
        for i, (rt_label, code, fields, rt_theme) in enumerate(types):
            key = "REC%03d" % (i + 1)
            lines += [key + "_Label=" + rt_label, key + "_Marker=" + marker_from_starts_with(code),
                      key + "_FieldLabels=" + fields]
            if rt_theme and rt_theme != theme:
                lines.append(key + "_Theme=" + rt_theme)
        lines.append("")
    lines += file_type_head(QUOTED_SECTION, QUOTED_LABEL, ",", "Ocean", "^" + ",".join(QUOTED_HEADER) + "$", 2,
                            ['Quote="'])
    lines += ["REC001_Label=Header", "REC001_Marker=^Id,Name,", "REC001_FieldLabels=" + ",".join(QUOTED_HEADER),
              "REC001_Theme=Slate",
              "REC002_Label=Contact", "REC002_Marker=.", "REC002_FieldLabels=" + QUOTED_LABELS, ""]
    lines += bai2_viewer_lines()
    write(os.path.join(ROOT, "default_Viewer.ini"), lines)


def write_themes():
    lines = ["[Base]", "Themes=" + ",".join(t[0] for t in THEMES), ""]
    for name, (eol, styles) in THEMES:
        lines += ["[%s]" % name, "Count=%d" % len(styles), "EOL=" + eol]
        lines += ["BFBI_%02d=%s" % (i, s) for i, s in enumerate(styles)]
        lines.append("")
    write(os.path.join(ROOT, "default_Themes.ini"), lines)


# What the fields of a field type must hold (a whole match), where the samples agree on a form.
VALIDATIONS = [("Date", r"(1[89]|20)\d\d-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])"),
               ("Duration", r"\d+d \d\dh \d\dm \d\ds"),
               ("Amount", r"[+-]?\d+(\.\d+)?")]


def write_field_types():
    lines = ["[Styles]"] + ["%s=%s" % (n, s) for n, s in FIELD_TYPES] + [""]
    lines += ["[Validations]"] + ["%s=%s" % (n, v) for n, v in VALIDATIONS] + [""]
    write(os.path.join(ROOT, "default_FieldTypes.ini"), lines)


def write_fold_structs():
    lines = ["[Base]", "FoldStructCount=%d" % (len(FAMILIES) + 1), ""]
    for index, (section, label, stored, delim, theme, types, rows, name, regex) in enumerate(FAMILIES):
        blocks = FOLDS[family_of(types)]
        lines += ["[FS%03d]" % (index + 1), "FileType=" + section, "FileLabel=" + label,
                  "FoldLevelAuto=Y",
                  "HeaderRecords=" + ",".join("REC%03d" % b[0] for b in blocks)]
        for number, priority, ends in blocks:
            key = "REC%03d" % number
            lines += [key + "_Priority=%d" % priority, key + "_Recursive=N",
                      key + "_EndRecords=" + ",".join("REC%03d" % e for e in ends)]
        lines.append("")
    lines += bai2_fold_lines(len(FAMILIES) + 1)
    write(os.path.join(ROOT, "default_FoldStructs.ini"), lines)


# Templates: (name, file-type index, trim, [(prefix, record index, field index, suffix)]).
# The INI layer trims spaces at both ends of a value (as the platform's does), so prefixes and
# suffixes separate with \t and \n, never with leading or trailing spaces.
EXTRACTS = [
    ("Apollo Crew Roster", 0, True,
     [("", 1, 1, ""), ("\\t", 1, 2, ""), ("\\t", 2, 2, ""), ("\\t", 2, 3, "")]),
    ("Moons by Planet", 2, True,
     [("\\n", 1, 1, ""), ("\\n", 3, 1, "\\t(dwarf planet)"),
      ("\\t", 2, 2, ""), ("\\t", 2, 3, ""), ("\\t", 2, 5, "")]),
    ("Features by Province", 4, True,
     [("\\n", 2, 2, ""), ("\\t", 3, 1, ""), ("\\t", 3, 4, ""), ("\\t", 3, 5, "")]),
    ("Linnaean Species List", 6, True,
     [("\\n", 2, 1, ""), ("\\t", 3, 1, ""), ("\\t\\t", 5, 1, ""), ("\\t", 5, 2, "")]),
]


def write_extracts():
    lines = []
    for name, ft, trim, items in EXTRACTS:
        family = FAMILIES[ft]
        types = family[5]
        lines += ["[%s]" % name, "FileType=" + family[0], "FileLabel=" + family[1],
                  "LineItemCount=%d" % len(items), "TrimSpaces=" + ("Y" if trim else "N")]
        for k, (prefix, record, field, suffix) in enumerate(items):
            assert prefix == prefix.strip(" ") and suffix == suffix.strip(" "), (name, k)
            assert field < len(types[record][2].split(",")), (name, k)
            lines += ["%02d_Prefix=%s" % (k, prefix), "%02d_Record=%d" % (k, record),
                      "%02d_Field=%d" % (k, field), "%02d_Suffix=%s" % (k, suffix)]
        lines.append("")
    write(os.path.join(ROOT, "default_Extracts.ini"), lines)


def write_preferences():
    write(os.path.join(ROOT, "default_Preferences.ini"), [
        "[Preferences]", "AutoDetectFileType=Y", "DefaultBackground=N", "ShowCalltip=N",
        "ShowJumpFieldSeqNo=N", "CaretFlashSeconds=5", "HopRightLeftEdge=N",
        "ClearVizWithAutoDetect=N", "ClearVizOnPanelClose=N",
        "FoldLineColor=" + bgr(0x3C70A0), "FoldLineAlpha=200", ""])


if __name__ == "__main__":
    write_samples()
    write_quoted_sample()
    write_bai2_sample()
    write_viewer()
    write_themes()
    write_field_types()
    write_fold_structs()
    write_extracts()
    write_preferences()
