<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Bluetooth is the latest version</source>
        <translation>Le micrologiciel Bluetooth est à jour.</translation>
    </message>
    <message>
        <source>Mainboard is the latest version</source>
        <translation>Le micrologiciel de la carte mère est à jour.</translation>
    </message>
    <message>
        <source>Mainboard is being updated, 
bluetooth need update next time</source>
        <translation>La carte mère est en cours de mise à jour.
Mettez à jour le Bluetooth la prochaine fois.</translation>
    </message>
    <message>
        <source>Bluetooth is being updated, 
mainboard need update next time</source>
        <translation>Le Bluetooth est en cours de mise à jour.
Mettez à jour la carte mère la prochaine fois.</translation>
    </message>
</context>
<context>
    <name>ButtonShortcut</name>
    <message>
        <source>Alt+R</source>
        <comment>Reset</comment>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Advance</comment>
        <translation>Alt+O</translation>
    </message>
    <message>
        <source>Alt+X</source>
        <comment>Exit</comment>
        <translation>Alt+Q</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <comment>See default layout</comment>
        <translation>Alt+V</translation>
    </message>
    <message>
        <source>Alt+U</source>
        <comment>Use last config</comment>
        <translation>Alt+H</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <comment>Lock Fn</comment>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>Alt+O</source>
        <comment>OK</comment>
        <translation>Alt+O</translation>
    </message>
    <message>
        <source>Alt+R</source>
        <comment>Reload</comment>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Clear all</comment>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <comment>Clear</comment>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>Key combination</comment>
        <translation>Alt+C</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <comment>Back</comment>
        <translation>Alt+U</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <comment>Done</comment>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <comment>File</comment>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>Alt+U</source>
        <comment>Update from file</comment>
        <translation>Alt+M</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Automatic update</comment>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <comment>Config</comment>
        <translation>Alt+C</translation>
    </message>
</context>
<context>
    <name>ExitDialog</name>
    <message>
        <source>Exit</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>FirmwareDialog</name>
    <message>
        <source>Firmware / Layout</source>
        <translation>Micrologiciel / Disposition du clavier</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Micrologiciel</translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation>Envoyer un fichier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition du clavier</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Configurer</translation>
    </message>
</context>
<context>
    <name>FirmwareVersions</name>
    <message>
        <source>Firmware Versions:Unknown</source>
        <translation>Versions du micrologiciel&#xa0;: inconnues</translation>
    </message>
    <message>
        <source>Firmware Versions:
Bluetooth-%1
Mainboard-%2</source>
        <translation>Versions du micrologiciel&#xa0;:
Bluetooth-%1
Carte mère-%2</translation>
    </message>
</context>
<context>
    <name>GaugeAccessible</name>
    <message>
        <source>%1 clicks, lock at %2</source>
        <translation>%1 clics, verrouillage à %2</translation>
    </message>
</context>
<context>
    <name>GaugePainter</name>
    <message>
        <source>clicked</source>
        <translation>cliqué</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source> up arrow </source>
        <translation> flèche haut </translation>
    </message>
    <message>
        <source> down arrow </source>
        <translation> flèche bas </translation>
    </message>
    <message>
        <source> left arrow </source>
        <translation> flèche gauche </translation>
    </message>
    <message>
        <source> right arrow </source>
        <translation> flèche droite </translation>
    </message>
    <message>
        <source> home arrow </source>
        <translation> Origine </translation>
    </message>
    <message>
        <source> marker </source>
        <translation> marqueur </translation>
    </message>
    <message>
        <source>Model key %1: %2, held</source>
        <translation>Touche modèle %1&#xa0;: %2, maintenue</translation>
    </message>
    <message>
        <source>Model key %1: %2</source>
        <translation>Touche modèle %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Custom key %1: %2</source>
        <translation>Touche personnalisée %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>102nd</source>
        <translation>Touche supplémentaire</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marqueur</translation>
    </message>
    <message>
        <source>no codes</source>
        <translation>aucun code</translation>
    </message>
    <message>
        <source>Model key %1</source>
        <translation>Touche modèle %1</translation>
    </message>
    <message>
        <source>Custom key %1</source>
        <translation>Touche personnalisée %1</translation>
    </message>
    <message>
        <source>Custom key %1, %2: %3</source>
        <translation>Touche personnalisée %1, %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>KeyboardState</name>
    <message>
        <source>Keyboard connected</source>
        <translation>Clavier connecté</translation>
    </message>
    <message>
        <source>No keyboard connected</source>
        <translation>Aucun clavier connecté</translation>
    </message>
</context>
<context>
    <name>LastLayoutConfig</name>
    <message>
        <source>%1 The keys were left as they were.</source>
        <translation>%1 Les touches restent inchangées.</translation>
    </message>
    <message>
        <source>The last configuration could not be read: %1</source>
        <translation>La dernière configuration n’a pas pu être lue&#xa0;: %1</translation>
    </message>
    <message>
        <source>The last configuration %1 is damaged: %2.</source>
        <translation>La dernière configuration %1 est endommagée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 It was not loaded: %2 is shown with no key remapped.</source>
        <translation>%1 Elle n’a pas été chargée&#xa0;: %2 est affichée sans aucune touche réaffectée.</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Disposition du clavier</translation>
    </message>
    <message>
        <source>Layout modle:</source>
        <translation>Disposition&#xa0;:</translation>
    </message>
    <message>
        <source>See default layout</source>
        <translation>Voir la disposition par défaut</translation>
    </message>
    <message>
        <source>Use last config</source>
        <translation>Charger la dernière config.</translation>
    </message>
    <message>
        <source>Lock Fn</source>
        <translation>Verr. Fn</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modèle&#xa0;:</translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation>Personnalisée&#xa0;:</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Key combination</source>
        <translation>Combinaison</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Rename bluetooth:</source>
        <translation>Nom Bluetooth&#xa0;:</translation>
    </message>
    <message>
        <source>Rename USB:</source>
        <translation>Nom USB&#xa0;:</translation>
    </message>
</context>
<context>
    <name>LayoutTexts</name>
    <message>
        <source>Key %1 has more than %2 codes.</source>
        <translation>La touche %1 a plus de %2 codes.</translation>
    </message>
    <message>
        <source>%1 keys are remapped; the configuration holds %2 at most.</source>
        <translation>%1 touches sont réaffectées&#xa0;; la configuration en contient %2 au plus.</translation>
    </message>
    <message>
        <source>The remapped keys need %1 bytes; the configuration holds %2. Remove some codes and try again.</source>
        <translation>Les touches réaffectées nécessitent %1 octets&#xa0;; la configuration en contient %2. Supprimez quelques codes et réessayez.</translation>
    </message>
    <message>
        <source>the file has %1 bytes; only the first 4096 are a layout configuration</source>
        <translation>le fichier fait %1 octets&#xa0;; seuls les 4096 premiers forment une disposition du clavier</translation>
    </message>
    <message>
        <source>the magic number is 0x%1, not 0xABCD1234</source>
        <translation>le nombre magique est 0x%1 au lieu de 0xABCD1234</translation>
    </message>
    <message>
        <source>the record counts are %1 and %2, not 8 and 104</source>
        <translation>les nombres d’enregistrements sont %1 et %2 au lieu de 8 et 104</translation>
    </message>
    <message>
        <source>the Bluetooth name length is %1, above 16</source>
        <translation>la longueur du nom Bluetooth est %1, au-delà de 16</translation>
    </message>
    <message>
        <source>n is %1; at most 104 keys are remapped, so only 104 headers were read</source>
        <translation>n vaut %1&#xa0;; au plus 104 touches sont réaffectées, seuls 104 en-têtes ont donc été lus</translation>
    </message>
    <message numerus="yes">
        <source>%n remap header(s) name a code that no key sends under %1; skipped with their codes</source>
        <translation>
            <numerusform>%n en-tête de réaffectation désigne un code qu’aucune touche n’envoie sous %1&#xa0;; ignoré avec ses codes</numerusform>
            <numerusform>%n en-têtes de réaffectation désignent un code qu’aucune touche n’envoie sous %1&#xa0;; ignorés avec leurs codes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) have more than 32 codes; the first 32 were kept</source>
        <translation>
            <numerusform>%n touche a plus de 32 codes&#xa0;; les 32 premiers ont été conservés</numerusform>
            <numerusform>%n touches ont plus de 32 codes&#xa0;; les 32 premiers ont été conservés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n code list(s) run past the end of the file; cut there</source>
        <translation>
            <numerusform>%n liste de codes dépasse la fin du fichier&#xa0;; coupée à cet endroit</numerusform>
            <numerusform>%n listes de codes dépassent la fin du fichier&#xa0;; coupées à cet endroit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n remap header(s) name a key that an earlier header named; the later one counts</source>
        <translation>
            <numerusform>%n en-tête de réaffectation désigne une touche déjà désignée par un en-tête précédent&#xa0;; le dernier l’emporte</numerusform>
            <numerusform>%n en-têtes de réaffectation désignent une touche déjà désignée par un en-tête précédent&#xa0;; le dernier l’emporte</numerusform>
        </translation>
    </message>
    <message>
        <source>the file has %1 bytes of 4096</source>
        <translation>le fichier fait %1 octets sur 4096</translation>
    </message>
    <message>
        <source>the file has %1 bytes; a layout file has at most %2</source>
        <translation>le fichier fait %1 octets&#xa0;; un fichier de disposition en fait %2 au plus</translation>
    </message>
    <message>
        <source>&quot;%1&quot; needs more than 16 bytes in this locale&apos;s code page</source>
        <translation>«&#xa0;%1&#xa0;» occupe plus de 16 octets dans la page de codes de cette langue</translation>
    </message>
    <message>
        <source>its key records are those of no built-in layout</source>
        <translation>ses enregistrements de touches ne sont ceux d’aucune disposition intégrée</translation>
    </message>
    <message>
        <source>its key records are not those of %1 but of %2</source>
        <translation>ses enregistrements de touches ne sont pas ceux de %1 mais de %2</translation>
    </message>
    <message>
        <source>byte %1 is 0x%2, where a layout file would give back 0x%3</source>
        <translation>l’octet %1 vaut 0x%2, là où un fichier de disposition redonnerait 0x%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a JSON %2</source>
        <translation>«&#xa0;%1&#xa0;» doit être un %2 JSON</translation>
    </message>
    <message>
        <source>unknown member &quot;%1&quot;</source>
        <translation>membre inconnu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing</source>
        <translation>«&#xa0;%1&#xa0;» manque</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: key %2 shows &quot;%3&quot; under %4</source>
        <translation>«&#xa0;%1&#xa0;»&#xa0;: la touche %2 porte «&#xa0;%3&#xa0;» sous %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 characters; a name has at most 16</source>
        <translation>«&#xa0;%1&#xa0;» a %2 caractères&#xa0;; un nom en a 16 au plus</translation>
    </message>
    <message>
        <source>a layout file is one JSON object</source>
        <translation>un fichier de disposition est un objet JSON</translation>
    </message>
    <message>
        <source>this is not a layout file: &quot;format&quot; is &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation>ce n’est pas un fichier de disposition&#xa0;: «&#xa0;format&#xa0;» vaut «&#xa0;%1&#xa0;», pas «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>format version %1 is unknown; this program reads version %2</source>
        <translation>la version de format %1 est inconnue&#xa0;; ce programme lit la version %2</translation>
    </message>
    <message>
        <source>unknown layout &quot;%1&quot;; the layouts are %2</source>
        <translation>disposition «&#xa0;%1&#xa0;» inconnue&#xa0;; les dispositions sont %2</translation>
    </message>
    <message>
        <source>key %1 is given twice, first on line %2</source>
        <translation>la touche %1 figure deux fois, d’abord à la ligne %2</translation>
    </message>
    <message>
        <source>no key is numbered %1; the numbers beside the keys run 1-111</source>
        <translation>aucune touche ne porte le numéro %1&#xa0;; les numéros à côté des touches vont de 1 à 111</translation>
    </message>
    <message>
        <source>key %1 is a vendor-function key, which cannot be remapped</source>
        <translation>la touche %1 est une touche de fonction du fabricant, qui ne peut pas être réaffectée</translation>
    </message>
    <message>
        <source>key %1 has no codes; a key without codes is not remapped, so leave it out</source>
        <translation>la touche %1 n’a aucun code&#xa0;; une touche sans code n’est pas réaffectée, omettez-la</translation>
    </message>
    <message>
        <source>key %1 has %2 codes; a key holds at most %3</source>
        <translation>la touche %1 a %2 codes&#xa0;; une touche en contient %3 au plus</translation>
    </message>
    <message>
        <source>key %1 is a vendor-function key, whose code cannot be assigned</source>
        <translation>la touche %1 est une touche de fonction du fabricant, dont le code ne peut pas être attribué</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>this is not JSON: %1</source>
        <translation>ce n’est pas du JSON&#xa0;: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>«&#xa0;%1&#xa0;» figure deux fois</translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Options avancées</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>clicks before locking</source>
        <translation>clics avant verrouillage</translation>
    </message>
</context>
<context>
    <name>OutcomeTexts</name>
    <message>
        <source>completed: the keyboard accepted all %1 bytes</source>
        <translation>terminé&#xa0;: le clavier a accepté les %1 octets</translation>
    </message>
    <message>
        <source>no keyboard connected; nothing was sent</source>
        <translation>aucun clavier connecté&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the keyboard did not accept the image header (status %1); nothing was sent</source>
        <translation>le clavier n’a pas accepté l’en-tête de l’image (état %1)&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the keyboard answered the image header with report ID 0x%1 instead of 0x01; nothing was sent</source>
        <translation>le clavier a répondu à l’en-tête de l’image avec l’ID de rapport 0x%1 au lieu de 0x01&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>no answer to the image header within %1 ms; nothing was sent</source>
        <translation>aucune réponse à l’en-tête de l’image en %1 ms&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the image is empty: the keyboard accepted its header, and there were no bytes to send after it</source>
        <translation>l’image est vide&#xa0;: le clavier a accepté son en-tête, et il n’y avait aucun octet à envoyer ensuite</translation>
    </message>
    <message>
        <source>a report could not be sent; nothing was sent</source>
        <translation>un rapport n’a pas pu être envoyé&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>a report could not be sent after %1 of %2 bytes</source>
        <translation>un rapport n’a pas pu être envoyé après %1 octets sur %2</translation>
    </message>
    <message>
        <source>the keyboard rejected block %1; nothing was sent</source>
        <translation>le clavier a refusé le bloc %1&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the keyboard rejected block %1 after %2 of %3 bytes</source>
        <translation>le clavier a refusé le bloc %1 après %2 octets sur %3</translation>
    </message>
    <message>
        <source>the keyboard was disconnected; nothing was sent</source>
        <translation>le clavier a été déconnecté&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the keyboard was disconnected after %1 of %2 bytes</source>
        <translation>le clavier a été déconnecté après %1 octets sur %2</translation>
    </message>
    <message>
        <source>the keyboard did not answer block %1 in time; nothing was sent</source>
        <translation>le clavier n’a pas répondu à temps au bloc %1&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the keyboard did not answer block %1 in time after %2 of %3 bytes</source>
        <translation>le clavier n’a pas répondu à temps au bloc %1 après %2 octets sur %3</translation>
    </message>
    <message>
        <source>stopped; nothing was sent</source>
        <translation>arrêté&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes</source>
        <translation>arrêté après %1 octets sur %2</translation>
    </message>
    <message>
        <source>the image could not be read; nothing was sent</source>
        <translation>l’image n’a pas pu être lue&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the image could not be read after %1 of %2 bytes</source>
        <translation>l’image n’a pas pu être lue après %1 octets sur %2</translation>
    </message>
    <message>
        <source>the copy of the image could not be made; nothing was sent</source>
        <translation>la copie de l’image n’a pas pu être créée&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>another transfer to this keyboard is under way; nothing was sent</source>
        <translation>un autre transfert vers ce clavier est en cours&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>the layout file could not be written; nothing was sent</source>
        <translation>le fichier de disposition du clavier n’a pas pu être écrit&#xa0;; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>ended for an unknown reason</source>
        <translation>interrompu pour une raison inconnue</translation>
    </message>
    <message>
        <source>a report could not be sent after the image header; no image data was sent</source>
        <translation>un rapport n&apos;a pas pu être envoyé après l&apos;en-tête de l&apos;image&#xa0;; aucune donnée de l&apos;image n&apos;a été envoyée</translation>
    </message>
    <message>
        <source>the keyboard was disconnected during the image header&apos;s exchange; no image data was sent</source>
        <translation>le clavier a été déconnecté pendant l&apos;échange de l&apos;en-tête de l&apos;image&#xa0;; aucune donnée de l&apos;image n&apos;a été envoyée</translation>
    </message>
    <message>
        <source>the keyboard was disconnected after the image header; no image data was sent</source>
        <translation>le clavier a été déconnecté après l&apos;en-tête de l&apos;image&#xa0;; aucune donnée de l&apos;image n&apos;a été envoyée</translation>
    </message>
    <message>
        <source>stopped during the image header&apos;s exchange; no image data was sent</source>
        <translation>arrêté pendant l&apos;échange de l&apos;en-tête de l&apos;image&#xa0;; aucune donnée de l&apos;image n&apos;a été envoyée</translation>
    </message>
    <message>
        <source>stopped after the image header; no image data was sent</source>
        <translation>arrêté après l&apos;en-tête de l&apos;image&#xa0;; aucune donnée de l&apos;image n&apos;a été envoyée</translation>
    </message>
    <message>
        <source>the keyboard did not take the USB name; nothing of the layout was sent</source>
        <translation>le clavier n&apos;a pas pris le nom USB&#xa0;; rien de la disposition du clavier n&apos;a été envoyé</translation>
    </message>
</context>
<context>
    <name>TransferMessage</name>
    <message>
        <source>Read file error</source>
        <translation>Erreur de lecture du fichier</translation>
    </message>
    <message>
        <source>Program error. Please try again!</source>
        <translation>Échec de l’écriture. Veuillez réessayer&#xa0;!</translation>
    </message>
</context>
<context>
    <name>quellmark::CExit</name>
    <message>
        <source>Success! The window will close in 30s</source>
        <translation>Réussi&#xa0;! La fenêtre se fermera dans 30 s.</translation>
    </message>
    <message>
        <source>Done(%1s)</source>
        <translation>Terminé (%1 s)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message numerus="yes">
        <source>Closes in %n seconds</source>
        <translation>
            <numerusform>Se ferme dans %n seconde</numerusform>
            <numerusform>Se ferme dans %n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Fermeture</translation>
    </message>
</context>
<context>
    <name>quellmark::CFirmware</name>
    <message>
        <source>File:
&lt;%1&gt;</source>
        <translation>Fichier&#xa0;:
&lt;%1&gt;</translation>
    </message>
    <message>
        <source>File not exist!</source>
        <translation>Le fichier n’existe pas&#xa0;!</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Arrêté&#xa0;: %1</translation>
    </message>
    <message>
        <source>Update from file</source>
        <translation>Mettre à jour depuis un fichier</translation>
    </message>
    <message>
        <source>Automatic update</source>
        <translation>Mise à jour automatique</translation>
    </message>
    <message>
        <source>Transfer progress</source>
        <translation>Progression du transfert</translation>
    </message>
</context>
<context>
    <name>quellmark::CLayout</name>
    <message>
        <source>Codes of the selected Custom key</source>
        <translation>Codes de la touche personnalisée choisie</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition du clavier</translation>
    </message>
    <message>
        <source>The picture %1 could not be opened.</source>
        <translation>L’image %1 n’a pas pu être ouverte.</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Les réglages n’ont pas pu être enregistrés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Input arrived the maximum length!</source>
        <translation>La longueur maximale de la saisie est atteinte&#xa0;!</translation>
    </message>
    <message>
        <source>Shows the Custom keys below the layout, to remap keys</source>
        <translation>Affiche les touches personnalisées sous la disposition, pour réaffecter des touches</translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>The layout cannot be saved as a file: %1</source>
        <translation>La disposition ne peut pas être enregistrée dans un fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>The layout could not be saved: %1</source>
        <translation>La disposition n’a pas pu être enregistrée&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>Impossible d’ouvrir %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>quellmark::CQuellmarkDlg</name>
    <message>
        <source>The transfer stopped: %1</source>
        <translation>Le transfert s’est arrêté&#xa0;: %1</translation>
    </message>
    <message>
        <source>The transfer did not start: %1</source>
        <translation>Le transfert n’a pas démarré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Options avancées</translation>
    </message>
    <message>
        <source>Do you want to upgrade the firmware,
or change the layout?</source>
        <translation>Voulez-vous mettre à jour le micrologiciel
ou modifier la disposition du clavier&#xa0;?</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Clicks before locking</source>
        <translation>Clics avant verrouillage</translation>
    </message>
</context>
<context>
    <name>quellmark::KeyboardController</name>
    <message>
        <source>Keyboard found but cannot be opened: %1</source>
        <translation>Clavier trouvé, mais impossible de l’ouvrir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Keyboard busy with another program&apos;s transfer</source>
        <translation>Clavier occupé par le transfert d&apos;un autre programme</translation>
    </message>
    <message>
        <source>Keyboard busy with a transfer by process %1</source>
        <translation>Clavier occupé par un transfert du processus %1</translation>
    </message>
</context>
<context>
    <name>quellmark::Numbers</name>
    <message>
        <source>,</source>
        <comment>Put between groups of three digits, as in 1,000: the language&apos;s own grouping mark</comment>
        <translation>&#xa0;</translation>
    </message>
</context>
</TS>
