<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Bluetooth is the latest version</source>
        <translation>Die Bluetooth-Firmware ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Mainboard is the latest version</source>
        <translation>Die Mainboard-Firmware ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Mainboard is being updated, 
bluetooth need update next time</source>
        <translation>Das Mainboard wird gerade aktualisiert.
Bluetooth bitte beim nächsten Mal aktualisieren.</translation>
    </message>
    <message>
        <source>Bluetooth is being updated, 
mainboard need update next time</source>
        <translation>Bluetooth wird gerade aktualisiert.
Das Mainboard bitte beim nächsten Mal aktualisieren.</translation>
    </message>
</context>
<context>
    <name>ButtonShortcut</name>
    <message>
        <source>Alt+R</source>
        <comment>Reset</comment>
        <translation>Alt+Z</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Advance</comment>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Alt+X</source>
        <comment>Exit</comment>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <comment>See default layout</comment>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>Alt+U</source>
        <comment>Use last config</comment>
        <translation>Alt+L</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <comment>Lock Fn</comment>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>Alt+O</source>
        <comment>OK</comment>
        <translation>Alt+O</translation>
    </message>
    <message>
        <source>Alt+R</source>
        <comment>Reload</comment>
        <translation>Alt+N</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Clear all</comment>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <comment>Clear</comment>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>Key combination</comment>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <comment>Back</comment>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <comment>Done</comment>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <comment>File</comment>
        <translation>Alt+D</translation>
    </message>
    <message>
        <source>Alt+U</source>
        <comment>Update from file</comment>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Automatic update</comment>
        <translation>Alt+U</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <comment>Config</comment>
        <translation>Alt+P</translation>
    </message>
</context>
<context>
    <name>ExitDialog</name>
    <message>
        <source>Exit</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>FirmwareDialog</name>
    <message>
        <source>Firmware / Layout</source>
        <translation>Firmware / Tastaturbelegung</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation>Datei aufspielen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Tastaturbelegung</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Anpassen</translation>
    </message>
</context>
<context>
    <name>FirmwareVersions</name>
    <message>
        <source>Firmware Versions:Unknown</source>
        <translation>Firmware-Versionen: unbekannt</translation>
    </message>
    <message>
        <source>Firmware Versions:
Bluetooth-%1
Mainboard-%2</source>
        <translation>Firmware-Versionen:
Bluetooth-%1
Mainboard-%2</translation>
    </message>
</context>
<context>
    <name>GaugeAccessible</name>
    <message>
        <source>%1 clicks, lock at %2</source>
        <translation>%1 Klicks, Sperre bei %2</translation>
    </message>
</context>
<context>
    <name>GaugePainter</name>
    <message>
        <source>clicked</source>
        <translation>insgesamt</translation>
    </message>
    <message>
        <source>times</source>
        <translation>Mal gedrückt</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source> up arrow </source>
        <translation> Pfeil nach oben </translation>
    </message>
    <message>
        <source> down arrow </source>
        <translation> Pfeil nach unten </translation>
    </message>
    <message>
        <source> left arrow </source>
        <translation> Pfeil nach links </translation>
    </message>
    <message>
        <source> right arrow </source>
        <translation> Pfeil nach rechts </translation>
    </message>
    <message>
        <source> home arrow </source>
        <translation> Pos1 </translation>
    </message>
    <message>
        <source> marker </source>
        <translation> Markierung </translation>
    </message>
    <message>
        <source>Model key %1: %2, held</source>
        <translation>Vorlagentaste %1: %2, gehalten</translation>
    </message>
    <message>
        <source>Model key %1: %2</source>
        <translation>Vorlagentaste %1: %2</translation>
    </message>
    <message>
        <source>Custom key %1: %2</source>
        <translation>Eigene Taste %1: %2</translation>
    </message>
    <message>
        <source>102nd</source>
        <translation>Zusatztaste</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>no codes</source>
        <translation>keine Codes</translation>
    </message>
    <message>
        <source>Model key %1</source>
        <translation>Vorlagentaste %1</translation>
    </message>
    <message>
        <source>Custom key %1</source>
        <translation>Eigene Taste %1</translation>
    </message>
    <message>
        <source>Custom key %1, %2: %3</source>
        <translation>Eigene Taste %1, %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>KeyboardState</name>
    <message>
        <source>Keyboard connected</source>
        <translation>Tastatur verbunden</translation>
    </message>
    <message>
        <source>No keyboard connected</source>
        <translation>Keine Tastatur verbunden</translation>
    </message>
</context>
<context>
    <name>LastLayoutConfig</name>
    <message>
        <source>%1 The keys were left as they were.</source>
        <translation>%1 Die Tasten bleiben unverändert.</translation>
    </message>
    <message>
        <source>The last configuration could not be read: %1</source>
        <translation>Die letzte Konfiguration konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The last configuration %1 is damaged: %2.</source>
        <translation>Die letzte Konfiguration %1 ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>%1 It was not loaded: %2 is shown with no key remapped.</source>
        <translation>%1 Sie wurde nicht geladen: %2 wird ohne neu belegte Tasten angezeigt.</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Tastaturbelegung</translation>
    </message>
    <message>
        <source>Layout modle:</source>
        <translation>Tastaturbelegung:</translation>
    </message>
    <message>
        <source>See default layout</source>
        <translation>Standardbelegung ansehen</translation>
    </message>
    <message>
        <source>Use last config</source>
        <translation>Letzte Konfig. laden</translation>
    </message>
    <message>
        <source>Lock Fn</source>
        <translation>Fn sperren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Vorlage:</translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation>Eigene:</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Alle leeren</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Key combination</source>
        <translation>Tastenkombination</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Rename bluetooth:</source>
        <translation>Bluetooth-Name:</translation>
    </message>
    <message>
        <source>Rename USB:</source>
        <translation>USB-Name:</translation>
    </message>
</context>
<context>
    <name>LayoutTexts</name>
    <message>
        <source>Key %1 has more than %2 codes.</source>
        <translation>Taste %1 hat mehr als %2 Codes.</translation>
    </message>
    <message>
        <source>%1 keys are remapped; the configuration holds %2 at most.</source>
        <translation>%1 Tasten sind neu belegt; die Konfiguration fasst höchstens %2.</translation>
    </message>
    <message>
        <source>The remapped keys need %1 bytes; the configuration holds %2. Remove some codes and try again.</source>
        <translation>Die neu belegten Tasten brauchen %1 Bytes; die Konfiguration fasst %2. Entfernen Sie einige Codes und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>the file has %1 bytes; only the first 4096 are a layout configuration</source>
        <translation>die Datei hat %1 Bytes; nur die ersten 4096 sind eine Tastaturbelegung</translation>
    </message>
    <message>
        <source>the magic number is 0x%1, not 0xABCD1234</source>
        <translation>die Kennung ist 0x%1 statt 0xABCD1234</translation>
    </message>
    <message>
        <source>the record counts are %1 and %2, not 8 and 104</source>
        <translation>die Anzahl der Einträge ist %1 und %2 statt 8 und 104</translation>
    </message>
    <message>
        <source>the Bluetooth name length is %1, above 16</source>
        <translation>die Länge des Bluetooth-Namens ist %1, mehr als 16</translation>
    </message>
    <message>
        <source>n is %1; at most 104 keys are remapped, so only 104 headers were read</source>
        <translation>n ist %1; höchstens 104 Tasten sind neu belegt, daher wurden nur 104 Köpfe gelesen</translation>
    </message>
    <message numerus="yes">
        <source>%n remap header(s) name a code that no key sends under %1; skipped with their codes</source>
        <translation>
            <numerusform>%n Belegungskopf nennt einen Code, den unter %1 keine Taste sendet; samt Codes übersprungen</numerusform>
            <numerusform>%n Belegungsköpfe nennen einen Code, den unter %1 keine Taste sendet; samt Codes übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) have more than 32 codes; the first 32 were kept</source>
        <translation>
            <numerusform>%n Taste hat mehr als 32 Codes; die ersten 32 wurden behalten</numerusform>
            <numerusform>%n Tasten haben mehr als 32 Codes; die ersten 32 wurden behalten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n code list(s) run past the end of the file; cut there</source>
        <translation>
            <numerusform>%n Codeliste reicht über das Dateiende hinaus; dort abgeschnitten</numerusform>
            <numerusform>%n Codelisten reichen über das Dateiende hinaus; dort abgeschnitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n remap header(s) name a key that an earlier header named; the later one counts</source>
        <translation>
            <numerusform>%n Belegungskopf nennt eine Taste, die schon ein früherer Kopf nannte; der spätere gilt</numerusform>
            <numerusform>%n Belegungsköpfe nennen eine Taste, die schon ein früherer Kopf nannte; der spätere gilt</numerusform>
        </translation>
    </message>
    <message>
        <source>the file has %1 bytes of 4096</source>
        <translation>die Datei hat %1 von 4096 Bytes</translation>
    </message>
    <message>
        <source>the file has %1 bytes; a layout file has at most %2</source>
        <translation>die Datei hat %1 Bytes; eine Belegungsdatei hat höchstens %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; needs more than 16 bytes in this locale&apos;s code page</source>
        <translation>„%1“ braucht in der Codepage dieses Gebietsschemas mehr als 16 Bytes</translation>
    </message>
    <message>
        <source>its key records are those of no built-in layout</source>
        <translation>ihre Tastendatensätze gehören zu keiner eingebauten Tastaturbelegung</translation>
    </message>
    <message>
        <source>its key records are not those of %1 but of %2</source>
        <translation>ihre Tastendatensätze gehören nicht zu %1, sondern zu %2</translation>
    </message>
    <message>
        <source>byte %1 is 0x%2, where a layout file would give back 0x%3</source>
        <translation>Byte %1 ist 0x%2, wo eine Belegungsdatei 0x%3 zurückgäbe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a JSON %2</source>
        <translation>„%1“ muss ein JSON-%2 sein</translation>
    </message>
    <message>
        <source>unknown member &quot;%1&quot;</source>
        <translation>unbekanntes Element „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing</source>
        <translation>„%1“ fehlt</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: key %2 shows &quot;%3&quot; under %4</source>
        <translation>„%1“: Taste %2 zeigt unter %4 „%3“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 characters; a name has at most 16</source>
        <translation>„%1“ hat %2 Zeichen; ein Name hat höchstens 16</translation>
    </message>
    <message>
        <source>a layout file is one JSON object</source>
        <translation>eine Belegungsdatei ist ein JSON-Objekt</translation>
    </message>
    <message>
        <source>this is not a layout file: &quot;format&quot; is &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation>dies ist keine Belegungsdatei: „format“ ist „%1“, nicht „%2“</translation>
    </message>
    <message>
        <source>format version %1 is unknown; this program reads version %2</source>
        <translation>Formatversion %1 ist unbekannt; dieses Programm liest Version %2</translation>
    </message>
    <message>
        <source>unknown layout &quot;%1&quot;; the layouts are %2</source>
        <translation>unbekannte Tastaturbelegung „%1“; die Belegungen sind %2</translation>
    </message>
    <message>
        <source>key %1 is given twice, first on line %2</source>
        <translation>Taste %1 ist zweimal angegeben, zuerst in Zeile %2</translation>
    </message>
    <message>
        <source>no key is numbered %1; the numbers beside the keys run 1-111</source>
        <translation>keine Taste hat die Nummer %1; die Nummern neben den Tasten reichen von 1 bis 111</translation>
    </message>
    <message>
        <source>key %1 is a vendor-function key, which cannot be remapped</source>
        <translation>Taste %1 ist eine Herstellerfunktionstaste, die nicht neu belegt werden kann</translation>
    </message>
    <message>
        <source>key %1 has no codes; a key without codes is not remapped, so leave it out</source>
        <translation>Taste %1 hat keine Codes; eine Taste ohne Codes ist nicht neu belegt, lassen Sie sie weg</translation>
    </message>
    <message>
        <source>key %1 has %2 codes; a key holds at most %3</source>
        <translation>Taste %1 hat %2 Codes; eine Taste fasst höchstens %3</translation>
    </message>
    <message>
        <source>key %1 is a vendor-function key, whose code cannot be assigned</source>
        <translation>Taste %1 ist eine Herstellerfunktionstaste, deren Code nicht zugewiesen werden kann</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>this is not JSON: %1</source>
        <translation>dies ist kein JSON: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>„%1“ ist zweimal angegeben</translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>clicks before locking</source>
        <translation>Klicks bis zur Sperre</translation>
    </message>
</context>
<context>
    <name>OutcomeTexts</name>
    <message>
        <source>completed: the keyboard accepted all %1 bytes</source>
        <translation>abgeschlossen: Die Tastatur hat alle %1 Bytes angenommen</translation>
    </message>
    <message>
        <source>no keyboard connected; nothing was sent</source>
        <translation>keine Tastatur verbunden; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the keyboard did not accept the image header (status %1); nothing was sent</source>
        <translation>die Tastatur hat den Kopf des Abbilds nicht angenommen (Status %1); es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the keyboard answered the image header with report ID 0x%1 instead of 0x01; nothing was sent</source>
        <translation>die Tastatur hat den Kopf des Abbilds mit der Report-ID 0x%1 statt 0x01 beantwortet; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>no answer to the image header within %1 ms; nothing was sent</source>
        <translation>keine Antwort auf den Kopf des Abbilds innerhalb von %1 ms; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the image is empty: the keyboard accepted its header, and there were no bytes to send after it</source>
        <translation>das Abbild ist leer: Die Tastatur hat seinen Kopf angenommen, danach gab es keine Bytes zu senden</translation>
    </message>
    <message>
        <source>a report could not be sent; nothing was sent</source>
        <translation>ein Report konnte nicht gesendet werden; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>a report could not be sent after %1 of %2 bytes</source>
        <translation>ein Report konnte nach %1 von %2 Bytes nicht gesendet werden</translation>
    </message>
    <message>
        <source>the keyboard rejected block %1; nothing was sent</source>
        <translation>die Tastatur hat Block %1 abgelehnt; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the keyboard rejected block %1 after %2 of %3 bytes</source>
        <translation>die Tastatur hat Block %1 nach %2 von %3 Bytes abgelehnt</translation>
    </message>
    <message>
        <source>the keyboard was disconnected; nothing was sent</source>
        <translation>die Tastatur wurde getrennt; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the keyboard was disconnected after %1 of %2 bytes</source>
        <translation>die Tastatur wurde nach %1 von %2 Bytes getrennt</translation>
    </message>
    <message>
        <source>the keyboard did not answer block %1 in time; nothing was sent</source>
        <translation>die Tastatur hat Block %1 nicht rechtzeitig beantwortet; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the keyboard did not answer block %1 in time after %2 of %3 bytes</source>
        <translation>die Tastatur hat Block %1 nach %2 von %3 Bytes nicht rechtzeitig beantwortet</translation>
    </message>
    <message>
        <source>stopped; nothing was sent</source>
        <translation>abgebrochen; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes</source>
        <translation>nach %1 von %2 Bytes abgebrochen</translation>
    </message>
    <message>
        <source>the image could not be read; nothing was sent</source>
        <translation>das Abbild konnte nicht gelesen werden; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the image could not be read after %1 of %2 bytes</source>
        <translation>das Abbild konnte nach %1 von %2 Bytes nicht mehr gelesen werden</translation>
    </message>
    <message>
        <source>the copy of the image could not be made; nothing was sent</source>
        <translation>die Kopie des Abbilds konnte nicht angelegt werden; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>another transfer to this keyboard is under way; nothing was sent</source>
        <translation>eine andere Übertragung an diese Tastatur läuft bereits; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>the layout file could not be written; nothing was sent</source>
        <translation>die Datei der Tastaturbelegung konnte nicht geschrieben werden; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>ended for an unknown reason</source>
        <translation>aus unbekanntem Grund beendet</translation>
    </message>
    <message>
        <source>a report could not be sent after the image header; no image data was sent</source>
        <translation>ein Report konnte nach dem Kopf des Abbilds nicht gesendet werden; es wurden keine Daten des Abbilds gesendet</translation>
    </message>
    <message>
        <source>the keyboard was disconnected during the image header&apos;s exchange; no image data was sent</source>
        <translation>die Tastatur wurde während des Austauschs des Kopfs des Abbilds getrennt; es wurden keine Daten des Abbilds gesendet</translation>
    </message>
    <message>
        <source>the keyboard was disconnected after the image header; no image data was sent</source>
        <translation>die Tastatur wurde nach dem Kopf des Abbilds getrennt; es wurden keine Daten des Abbilds gesendet</translation>
    </message>
    <message>
        <source>stopped during the image header&apos;s exchange; no image data was sent</source>
        <translation>während des Austauschs des Kopfs des Abbilds abgebrochen; es wurden keine Daten des Abbilds gesendet</translation>
    </message>
    <message>
        <source>stopped after the image header; no image data was sent</source>
        <translation>nach dem Kopf des Abbilds abgebrochen; es wurden keine Daten des Abbilds gesendet</translation>
    </message>
    <message>
        <source>the keyboard did not take the USB name; nothing of the layout was sent</source>
        <translation>die Tastatur hat den USB-Namen nicht übernommen; von der Tastaturbelegung wurde nichts gesendet</translation>
    </message>
</context>
<context>
    <name>TransferMessage</name>
    <message>
        <source>Read file error</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>Program error. Please try again!</source>
        <translation>Fehler beim Schreiben. Bitte versuchen Sie es erneut!</translation>
    </message>
</context>
<context>
    <name>quellmark::CExit</name>
    <message>
        <source>Success! The window will close in 30s</source>
        <translation>Erfolgreich! Das Fenster wird in 30 s geschlossen.</translation>
    </message>
    <message>
        <source>Done(%1s)</source>
        <translation>Fertig (%1 s)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message numerus="yes">
        <source>Closes in %n seconds</source>
        <translation>
            <numerusform>Wird in %n Sekunde geschlossen</numerusform>
            <numerusform>Wird in %n Sekunden geschlossen</numerusform>
        </translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Wird geschlossen</translation>
    </message>
</context>
<context>
    <name>quellmark::CFirmware</name>
    <message>
        <source>File:
&lt;%1&gt;</source>
        <translation>Datei:
&lt;%1&gt;</translation>
    </message>
    <message>
        <source>File not exist!</source>
        <translation>Die Datei existiert nicht!</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Abgebrochen: %1</translation>
    </message>
    <message>
        <source>Update from file</source>
        <translation>Aus Datei aktualisieren</translation>
    </message>
    <message>
        <source>Automatic update</source>
        <translation>Automatisch aktualisieren</translation>
    </message>
    <message>
        <source>Transfer progress</source>
        <translation>Übertragungsfortschritt</translation>
    </message>
</context>
<context>
    <name>quellmark::CLayout</name>
    <message>
        <source>Codes of the selected Custom key</source>
        <translation>Codes der gewählten eigenen Taste</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Tastaturbelegung</translation>
    </message>
    <message>
        <source>The picture %1 could not be opened.</source>
        <translation>Das Bild %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Input arrived the maximum length!</source>
        <translation>Die maximale Länge der Eingabe ist erreicht!</translation>
    </message>
    <message>
        <source>Shows the Custom keys below the layout, to remap keys</source>
        <translation>Zeigt unter der Tastaturbelegung die eigenen Tasten, um Tasten neu zu belegen</translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>The layout cannot be saved as a file: %1</source>
        <translation>Die Tastaturbelegung kann nicht als Datei gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The layout could not be saved: %1</source>
        <translation>Die Tastaturbelegung konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>quellmark::CQuellmarkDlg</name>
    <message>
        <source>The transfer stopped: %1</source>
        <translation>Die Übertragung wurde abgebrochen: %1</translation>
    </message>
    <message>
        <source>The transfer did not start: %1</source>
        <translation>Die Übertragung wurde nicht gestartet: %1</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Do you want to upgrade the firmware,
or change the layout?</source>
        <translation>Möchten Sie die Firmware aktualisieren
oder die Tastaturbelegung ändern?</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Clicks before locking</source>
        <translation>Klicks bis zur Sperre</translation>
    </message>
</context>
<context>
    <name>quellmark::KeyboardController</name>
    <message>
        <source>Keyboard found but cannot be opened: %1</source>
        <translation>Tastatur gefunden, kann aber nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Keyboard busy with another program&apos;s transfer</source>
        <translation>Tastatur belegt durch die Übertragung eines anderen Programms</translation>
    </message>
    <message>
        <source>Keyboard busy with a transfer by process %1</source>
        <translation>Tastatur belegt durch eine Übertragung von Prozess %1</translation>
    </message>
</context>
<context>
    <name>quellmark::Numbers</name>
    <message>
        <source>,</source>
        <comment>Put between groups of three digits, as in 1,000: the language&apos;s own grouping mark</comment>
        <translation>.</translation>
    </message>
</context>
</TS>
