<?xml version="1.0" encoding="UTF-8"?>
<!-- Report definition of the overall summary workbook: the skeleton with its one sheet written. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="QN" select="'Q0'"/>

  <xsl:template match="/">
    <xsl:text># overall summary workbook
root_xl_worksheet_sheet1.xsl, Session_01data.xml, outrepaired/xl/worksheets/sheet1.xml
</xsl:text>
  </xsl:template>
</xsl:stylesheet>
